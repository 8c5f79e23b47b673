import QtQuick 2.7
import QSettingsCollection 1.0
import "../Components"
import "../JS/Params.js" as Params

// Supply, battery, ignition, memory and the SIM and modem identities.
Grid {
    columns: 2
    leftPadding: 20
    spacing: 10

    StateDeviceVoltage { id: power; label: qsTr("Питание"); minThreshold: 1190 }
    StateDeviceVoltage { id: battery; label: qsTr("Аккумулятор"); minThreshold: 310; maxValue: 438 }
    StateDeviceOnOff {
        id: ignition
        label: qsTr("Зажигание")
        visible: !mainWindow.checkAvailable(QSettingsCollection.HWPersonal)
    }
    StateDevicePercents { id: memory; label: qsTr("Памяти занято") }
    StateDevice { id: imei; label: "IMEI" }
    Item { width: imei.width; height: imei.height }
    StateDevice { id: iccid; label: "ICCID" }

    function statIF(params) { Params.fill([null, power, battery, memory, ignition], params) }
    function statGS(params) { Params.fill([imei], params) }
    function statSI(params) { Params.fill([iccid], params) }
}
