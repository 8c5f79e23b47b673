import QtQuick 2.7
import QSettingsCollection 1.0
import "../Components"
import "../JS/Params.js" as Params

// Ignition detection: the on-board network, the two voltage thresholds of a
// network set by hand, and the source the tracker watches for ignition.
Column {
    property var spwrDetectList: []

    spacing: 10

    function setSPWR(params) {
        Params.fill([spwr0, spwr1], params)
    }

    function getSPWR() {
        return Params.read([spwr0, spwr1])
    }

    function setSUPWR(params) {
        Params.fill([supwr0, supwr1], params)
    }

    function getSUPWR() {
        return Params.read([supwr0, supwr1])
    }

    // The inputs that can carry ignition differ between the models.
    function buildSpwrDetectList() {
        var list = [{ model: qsTr("Напряжение питания"), value: "0" }]
        if (mainWindow.checkAvailable(QSettingsCollection.HWZelk4)) {
            list.push({ model: qsTr("Напряжение входа DIN"), value: "1" })
            list.push({ model: qsTr("Напряжение входа 1-Wire"), value: "2" })
        } else {
            list.push({ model: qsTr("Напряжение входа 1"), value: "1" })
            list.push({ model: qsTr("Напряжение входа 2"), value: "2" })
            list.push({ model: qsTr("Напряжение входа 3"), value: "3" })
        }
        return list
    }

    ComboBoxCustomTextRight {
        id: spwr0
        objectName: "SPWR"
        label: qsTr("Тип бортовой сети")
        modelsList: [
            { model: qsTr("12 В"), value: "12" },
            { model: qsTr("24 В"), value: "24" },
            { model: qsTr("Ручная настройка"), value: "USR" }
        ]
    }

    SpinBoxCustomTextRight {
        id: supwr0
        objectName: "SUPWR"
        maxValue: 3600
        visible: spwr0.currentValue === "USR"
        label: qsTr("Напряжение, соответствующее\nсильному разряду АКБ, (x10 мВ)")
    }

    SpinBoxCustomTextRight {
        id: supwr1
        objectName: "SUPWR"
        maxValue: 3600
        visible: spwr0.currentValue === "USR"
        label: qsTr("Напряжение, соответствующее\nвключенному зажиганию , (x10 мВ)")
    }

    ComboBoxCustomTextRight {
        id: spwr1
        objectName: "SPWR"
        label: qsTr("Определение зажигания")
    }

    // The 1-Wire input of the type-4 tracker is a 5 V line pulled to ground.
    StyledText {
        visible: mainWindow.checkAvailable(QSettingsCollection.HWZelk4) && spwr1.currentValue === "2"
        color: "red"
        font.bold: true
        text: qsTr("Запрещается подавать напряжение выше 5В.\nАктивный уровень - масса")
    }

    Component.onCompleted: {
        spwrDetectList = buildSpwrDetectList()
        spwr1.modelsList = spwrDetectList
    }
}
