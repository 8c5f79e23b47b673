import QtQuick 2.7
import "../Components"
import "../JS/Params.js" as Params

// The Bluetooth module's mode. Its section is never opened: the sensor
// addresses on the RS-485 page decide it.
Column {
    spacing: 10

    function setBTCF(params) {
        Params.fill([btcf0], params)
    }

    function getBTCF() {
        return Params.read([btcf0])
    }

    ComboBoxCustomTextRight {
        id: btcf0
        objectName: "BTCF"
        label: qsTr("Bluetooh")
        modelsList: [
            { model: qsTr("Выкл."), value: "0" },
            { model: qsTr("Вкл."), value: "1" }
        ]
    }
}
