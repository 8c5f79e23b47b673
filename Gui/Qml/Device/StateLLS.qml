import QtQuick 2.7
import QSettingsCollection 1.0
import "../Components"
import "../JS/Params.js" as Params

// Fuel level sensors on the wires and the readings of Bluetooth sensors.
Grid {
    id: root

    readonly property bool typeThree: mainWindow.checkAvailable(QSettingsCollection.HWZelk3)
    // The type-4 tracker has no RS-232 sensor: its lines start with sensor 1.
    readonly property bool typeFour: mainWindow.checkAvailable(QSettingsCollection.HWZelk4)

    // Two columns of 80-wide labels and 140-wide values do not fit the
    // page's area. The values here are short numbers, so each gives up the
    // room its label needs to keep to the lines it is written on.
    readonly property int labelWidth: 115
    readonly property int valueWidth: 85

    columns: 2
    leftPadding: 20
    rowSpacing: 8
    columnSpacing: 10

    StateDevice { id: level232; label: qsTr("Показания LLS 232"); visible: root.typeThree; labelWidth: root.labelWidth; valueWidth: root.valueWidth }
    StateDevice { id: temperature232; label: qsTr("Температура LLS 232"); visible: root.typeThree; labelWidth: root.labelWidth; valueWidth: root.valueWidth }
    StateDevice { id: level1; label: qsTr("Показания LLS 1/\nВлажность BLE 1"); labelWidth: root.labelWidth; valueWidth: root.valueWidth }
    StateDevice { id: temperature1; label: qsTr("Температура LLS 1/\nТемпература BLE 1"); labelWidth: root.labelWidth; valueWidth: root.valueWidth }
    StateDevice { id: level2; label: qsTr("Показания LLS 2/\nВлажность BLE 2"); labelWidth: root.labelWidth; valueWidth: root.valueWidth }
    StateDevice { id: temperature2; label: qsTr("Температура LLS 2/\nТемпература BLE 2"); labelWidth: root.labelWidth; valueWidth: root.valueWidth }
    StateDevice { id: level3; label: qsTr("Показания LLS 3/\nВлажность BLE 3"); labelWidth: root.labelWidth; valueWidth: root.valueWidth }
    StateDevice { id: temperature3; label: qsTr("Температура LLS 3/\nТемпература BLE 3"); labelWidth: root.labelWidth; valueWidth: root.valueWidth }
    StateDevice { id: level4; label: qsTr("Показания LLS 4/\nВлажность BLE 4"); labelWidth: root.labelWidth; valueWidth: root.valueWidth }
    StateDevice { id: temperature4; label: qsTr("Температура LLS 4/\nТемпература BLE 4"); labelWidth: root.labelWidth; valueWidth: root.valueWidth }
    StateDevice { id: sen1; label: qsTr("Битовая маска\nсостояний (sen1)"); labelWidth: root.labelWidth; valueWidth: root.valueWidth }
    Item { width: sen1.width; height: sen1.height }
    StateDevice { id: sen2; label: qsTr("Освещеннность\nBLE 1 (sen2)"); labelWidth: root.labelWidth; valueWidth: root.valueWidth }
    StateDeviceVoltage { id: sen6; label: qsTr("Напряжение АКБ\nBLE 1 (sen6)"); labelWidth: root.labelWidth; valueWidth: root.valueWidth }
    StateDevice { id: sen3; label: qsTr("Освещенность\nBLE 2 (sen3)"); labelWidth: root.labelWidth; valueWidth: root.valueWidth }
    StateDeviceVoltage { id: sen7; label: qsTr("Напряжение АКБ\nBLE 2 (sen7)"); labelWidth: root.labelWidth; valueWidth: root.valueWidth }
    StateDevice { id: sen4; label: qsTr("Освещенность\nBLE 3 (sen4)"); labelWidth: root.labelWidth; valueWidth: root.valueWidth }
    StateDeviceVoltage { id: sen8; label: qsTr("Напряжение АКБ\nBLE 3 (sen8)"); labelWidth: root.labelWidth; valueWidth: root.valueWidth }
    StateDevice { id: sen5; label: qsTr("Освещенность\nBLE 4 (sen5)"); labelWidth: root.labelWidth; valueWidth: root.valueWidth }
    StateDeviceVoltage { id: sen9; label: qsTr("Напряжение АКБ\nBLE 4 (sen9)"); labelWidth: root.labelWidth; valueWidth: root.valueWidth }

    function fillSensors(wired, sensors, params) {
        var fields = root.typeFour ? sensors : [wired].concat(sensors)
        Params.fill(fields, params)
        dim([wired].concat(sensors))
    }

    function dim(fields) {
        for (var i = 0; i < fields.length; ++i)
            fields[i].setOnOFFLabelFieldColor()
    }

    function statLL(params) { fillSensors(level232, [level1, level2, level3, level4], params) }
    function statLT(params) {
        fillSensors(temperature232, [temperature1, temperature2, temperature3, temperature4], params)
    }
    function statSE1(params) {
        var fields = [sen1, sen2, sen3, sen4, sen5, sen6, sen7, sen8]
        Params.fill(fields, params)
        dim(fields)
    }
    function statSE9(params) {
        Params.fill([sen9], params)
        dim([sen9])
    }
}
