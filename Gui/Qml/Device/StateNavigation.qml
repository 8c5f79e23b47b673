import QtQuick 2.7
import "../Components"
import "../JS/Params.js" as Params

// Position, motion and the satellites in view.
Grid {
    id: root

    // Two columns of 80-wide labels and 140-wide values do not fit the
    // page's area. The values here are short numbers, so each gives up the
    // room its label needs to keep to the lines it is written on.
    readonly property int labelWidth: 115
    readonly property int valueWidth: 85

    columns: 2
    leftPadding: 20
    spacing: 10

    StateDevice { id: latitude; label: qsTr("Широта"); labelWidth: root.labelWidth; valueWidth: root.valueWidth }
    StateDevice { id: longitude; label: qsTr("Долгота"); labelWidth: root.labelWidth; valueWidth: root.valueWidth }
    StateDevice { id: altitude; label: qsTr("Высота"); labelWidth: root.labelWidth; valueWidth: root.valueWidth }
    StateDevice { id: speed; label: qsTr("Скорость"); labelWidth: root.labelWidth; valueWidth: root.valueWidth }
    StateDevice { id: course; label: qsTr("Курс"); labelWidth: root.labelWidth; valueWidth: root.valueWidth }
    StateDevice { id: satellites; label: qsTr("Спутники"); labelWidth: root.labelWidth; valueWidth: root.valueWidth }
    StateDevice { id: snrMin; label: "Snr_min"; labelWidth: root.labelWidth; valueWidth: root.valueWidth }
    StateDevice { id: snrMax; label: "Snr_max"; labelWidth: root.labelWidth; valueWidth: root.valueWidth }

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
