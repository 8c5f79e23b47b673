import QtQuick 2.7
import "../Components"
import "../JS/Params.js" as Params

// How the type-3 tracker listens to the vehicle's CAN bus.
Column {
    spacing: 10

    function setENGC(params) {
        Params.fill([engc0, engc1], params)
    }

    function getENGC() {
        return Params.read([engc0, engc1])
    }

    ComboBoxCustomTextRight {
        id: engc0
        objectName: "ENGC"
        label: qsTr("Режим связи с CAN-шиной")
        modelsList: [
            { model: qsTr("FMS-протокол"), value: "0" },
            { model: qsTr("Без потверждения"), value: "1" },
            { model: qsTr("С потверждением"), value: "2" }
        ]
    }

    ComboBoxCustomTextRight {
        id: engc1
        objectName: "ENGC"
        label: qsTr("Скороть связи с CAN-шиной")
        modelsList: [
            { model: qsTr("FMS-протокол"), value: "0" },
            { model: qsTr("250 КБ"), value: "1" },
            { model: qsTr("125 КБ"), value: "2" },
            { model: qsTr("100 КБ"), value: "3" },
            { model: qsTr("80 КБ"), value: "4" },
            { model: qsTr("50 КБ"), value: "5" },
            { model: qsTr("500 КБ"), value: "6" }
        ]
    }
}
