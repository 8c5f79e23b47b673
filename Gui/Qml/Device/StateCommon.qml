import QtQuick 2.7
import QSettingsCollection 1.0
import "../Components"
import "../JS/Params.js" as Params

// Supply, battery, ignition, memory and the SIM and modem identities.
Grid {
    id: root

    // The left column keeps 140 for the values of 19 digits; the right one,
    // whose values are a voltage and a percentage, takes what the page's area
    // has left.
    readonly property int rightValueWidth: 100

    columns: 2
    leftPadding: 20
    spacing: 10

    StateDeviceVoltage { id: power; label: qsTr("Питание"); minThreshold: 1190 }
    StateDeviceVoltage {
        id: battery
        label: qsTr("Аккумулятор")
        valueWidth: root.rightValueWidth
        minThreshold: 310
        maxValue: 438
    }
    StateDeviceOnOff {
        id: ignition
        label: qsTr("Зажигание")
        visible: !mainWindow.checkAvailable(QSettingsCollection.HWPersonal)
    }
    StateDevicePercents { id: memory; label: qsTr("Памяти занято"); valueWidth: root.rightValueWidth }
    // Without the ignition the fields after it would move up one place and
    // IMEI and ICCID into the right column; this keeps them on the left.
    Item { width: imei.width; height: imei.height; visible: !ignition.visible }
    StateDevice { id: imei; label: "IMEI" }
    Item { width: battery.width; height: imei.height }
    StateDevice { id: iccid; label: "ICCID" }

    function statIF(params) { Params.fill([null, power, battery, memory, ignition], params) }
    function statGS(params) { Params.fill([imei], params) }
    function statSI(params) { Params.fill([iccid], params) }
}
