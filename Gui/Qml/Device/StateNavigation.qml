import QtQuick 2.7
import "../Components"
import "../JS/Params.js" as Params

// Position, motion and the satellites in view.
Grid {
    columns: 2
    leftPadding: 20
    spacing: 10

    StateDevice { id: latitude; label: qsTr("Широта") }
    StateDevice { id: longitude; label: qsTr("Долгота") }
    StateDevice { id: altitude; label: qsTr("Высота") }
    StateDevice { id: speed; label: qsTr("Скорость") }
    StateDevice { id: course; label: qsTr("Курс") }
    StateDevice { id: satellites; label: qsTr("Спутники") }
    StateDevice { id: snrMin; label: "Snr_min" }
    StateDevice { id: snrMax; label: "Snr_max" }

    function statNV(params) {
        Params.fill([null, null, latitude, longitude, null, course, altitude], params)
        // Sent in tenths of a km/h.
        if (params && params.length > 4) {
            var tenths = params[4] === "" ? 0 : Number(params[4])
            speed.value = isNaN(tenths) ? "" : String(tenths / 10)
        }
    }

    function statGN(params) {
        Params.fill([null, null, satellites, null, null, null, null, null, snrMax], params)
        // 255: the tracker has no figure.
        if (params && params.length > 7)
            snrMin.value = params[7] === "255" ? "" : params[7]
    }
}
