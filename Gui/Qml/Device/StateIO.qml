import QtQuick 2.7
import QSettingsCollection 1.0
import "../Components"
import "../JS/Params.js" as Params

// Inputs and outputs. Which inputs a tracker has, and what they are called,
// depends on its model.
Grid {
    id: root

    readonly property bool typeThree: mainWindow.checkAvailable(QSettingsCollection.HWZelk3)
    readonly property bool thirdInput: typeThree || mainWindow.hwZelk4_1

    // Two columns of 80-wide labels and 140-wide values do not fit the
    // page's area. The values here are short numbers, so each gives up the
    // room its label needs to keep to the lines it is written on.
    readonly property int labelWidth: 115
    readonly property int valueWidth: 85

    columns: 2
    leftPadding: 20
    spacing: 10

    StateDeviceOnOff { id: state1; label: mainWindow.getFieldInputLabel(mainWindow.nameState, mainWindow.nameIn1); labelWidth: root.labelWidth; valueWidth: root.valueWidth }
    StateDevice { id: pulses1; label: mainWindow.getFieldInputLabel(mainWindow.nameImp, mainWindow.nameIn1); labelWidth: root.labelWidth; valueWidth: root.valueWidth }
    StateDevice { id: frequency1; label: mainWindow.getFieldInputLabel(mainWindow.nameFreq, mainWindow.nameIn1); labelWidth: root.labelWidth; valueWidth: root.valueWidth }
    StateDeviceVoltage { id: voltage1; label: mainWindow.getFieldInputLabel(mainWindow.nameVol, mainWindow.nameIn1); labelWidth: root.labelWidth; valueWidth: root.valueWidth }
    StateDeviceOnOff { id: state2; label: mainWindow.getFieldInputLabel(mainWindow.nameState, mainWindow.nameIn2); labelWidth: root.labelWidth; valueWidth: root.valueWidth }
    StateDevice { id: pulses2; label: mainWindow.getFieldInputLabel(mainWindow.nameImp, mainWindow.nameIn2); labelWidth: root.labelWidth; valueWidth: root.valueWidth }
    StateDevice { id: frequency2; label: mainWindow.getFieldInputLabel(mainWindow.nameFreq, mainWindow.nameIn2); labelWidth: root.labelWidth; valueWidth: root.valueWidth }
    StateDeviceVoltage {
        id: voltage2
        labelWidth: root.labelWidth
        valueWidth: root.valueWidth
        label: mainWindow.getFieldInputLabel(mainWindow.nameVol, mainWindow.nameIn2)
        visible: root.thirdInput
    }
    StateDeviceOnOff {
        id: state3
        labelWidth: root.labelWidth
        valueWidth: root.valueWidth
        label: mainWindow.getFieldInputLabel(mainWindow.nameState, mainWindow.nameIn3)
        visible: root.thirdInput
    }
    StateDevice {
        id: pulses3
        labelWidth: root.labelWidth
        valueWidth: root.valueWidth
        label: mainWindow.getFieldInputLabel(mainWindow.nameImp, mainWindow.nameIn3)
        visible: root.thirdInput
    }
    StateDevice {
        id: frequency3
        labelWidth: root.labelWidth
        valueWidth: root.valueWidth
        label: mainWindow.getFieldInputLabel(mainWindow.nameFreq, mainWindow.nameIn3)
        visible: root.thirdInput
    }
    StateDeviceVoltage {
        id: voltage3
        labelWidth: root.labelWidth
        valueWidth: root.valueWidth
        label: mainWindow.getFieldInputLabel(mainWindow.nameVol, mainWindow.nameIn3)
        visible: root.typeThree
    }
    Item { width: state1.width; height: state1.height }
    StateDeviceOnOff { id: output1; label: qsTr("Выход 1"); labelWidth: root.labelWidth; valueWidth: root.valueWidth }
    StateDeviceOnOff { id: output2; label: qsTr("Выход 2"); visible: root.thirdInput; labelWidth: root.labelWidth; valueWidth: root.valueWidth }

    // The third place is not read on the model without a third input.
    function inputs(first, second, third) {
        return [first, second, mainWindow.hwZelk4 ? null : third]
    }

    function dim(fields) {
        for (var i = 0; i < fields.length; ++i)
            fields[i].setOnOFFLabelFieldColor()
    }

    function statDI(params) {
        Params.fill([state1, state2, state3, null, output1, output2], params)
        dim([state1, state2, state3])
    }
    function statAI(params) {
        Params.fill([voltage1, voltage2, voltage3], params)
        dim([voltage1, voltage2, voltage3])
    }
    function statCN(params) {
        Params.fill(inputs(pulses1, pulses2, pulses3), params)
        dim([pulses1, pulses2, pulses3])
    }
    function statFR(params) {
        Params.fill(inputs(frequency1, frequency2, frequency3), params)
        dim([frequency1, frequency2, frequency3])
    }
}
