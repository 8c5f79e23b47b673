import QtQuick 2.7
import "../Components"
import "../JS/Params.js" as Params

// Whether the type-3 tracker keeps its log on the SD card, and where it
// writes while the card is missing.
Column {
    spacing: 10

    function setSDCF(params) {
        Params.fill([sdcf0], params)
    }

    function getSDCF() {
        return Params.read([sdcf0])
    }

    ComboBoxCustomTextRight {
        id: sdcf0
        objectName: "SDCF"
        label: qsTr("Режим использования SD-карты")
        modelsList: [
            { model: qsTr("Не используется"), value: "0" },
            { model: qsTr("Запись данных на SD-карту"), value: "1" },
            { model: qsTr("Запись данных на SD-карту или\n при потери связи с SD-картой\n во внутреннюю память"), value: "2" },
            { model: qsTr("Запись данных на SD-карту и\n во внутреннюю память"), value: "3" }
        ]
    }
}
