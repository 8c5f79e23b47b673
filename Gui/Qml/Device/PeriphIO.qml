import QtQuick 2.7
import QSettingsCollection 1.0
import "../Components"
import "../JS/Params.js" as Params

// The tracker's outputs and inputs. Controls of an output or input the model
// lacks are hidden, not left out: the tracker still answers for it, and the
// value read goes back unchanged.
Column {
    id: io

    readonly property bool type3: mainWindow.checkAvailable(QSettingsCollection.HWZelk3)
    readonly property bool secondPorts: type3 || mainWindow.hwZelk4_1

    property var srelTypesList: [
        { model: qsTr("Выкл."), value: "OFF" },
        { model: qsTr("Вкл."), value: "ON" },
        { model: qsTr("Оповещение нарушения\nскоростного режима"), value: "OVSP" }
    ]
    property var srelOvspList: [
        { model: qsTr("Беззвучный режим"), value: "00" },
        { model: qsTr("Одинарный"), value: "07" },
        { model: qsTr("Двойной"), value: "303" },
        { model: qsTr("Равномерный"), value: "3E0F83E0" }
    ]
    property var dinpTypesList: [
        { model: qsTr("По плюсу"), value: "POS" },
        { model: qsTr("По минусу"), value: "NEG" }
    ]

    spacing: 10

    // The sound pattern matters only to the speed warning; in any other mode
    // the tracker is sent a 0 in its place.
    function outputParams(mode, pattern) {
        var modeValue = Params.valueOf(mode)
        return [modeValue, modeValue === "OVSP" ? Params.valueOf(pattern) : "0"].join(",")
    }

    function setSREL(params) {
        Params.fill([srel0, srel1], params)
    }

    function getSREL() {
        return outputParams(srel0, srel1)
    }

    function setSREL2(params) {
        Params.fill([srel20, srel21], params)
    }

    function getSREL2() {
        return outputParams(srel20, srel21)
    }

    function setDINP(params) {
        Params.fill([dinp0, dinp1, dinp2], params)
    }

    function getDINP() {
        return Params.read([dinp0, dinp1, dinp2])
    }

    ComboBoxCustomTextRight {
        id: srel0
        objectName: "SREL"
        label: qsTr("Режим работы выхода 1")
        modelsList: io.srelTypesList
    }

    ComboBoxCustomTextRight {
        id: srel1
        objectName: "SREL"
        label: qsTr("Вариант звучания выхода 1")
        modelsList: io.srelOvspList
        visible: srel0.currentValue === "OVSP"
    }

    ComboBoxCustomTextRight {
        id: srel20
        objectName: "SREL2"
        label: qsTr("Режим работы выхода 2")
        modelsList: io.srelTypesList
        visible: io.secondPorts
    }

    ComboBoxCustomTextRight {
        id: srel21
        objectName: "SREL2"
        label: qsTr("Вариант звучания выхода 2")
        modelsList: io.srelOvspList
        visible: io.secondPorts && srel20.currentValue === "OVSP"
    }

    ComboBoxCustomTextRight {
        id: dinp0
        objectName: "DINP"
        label: qsTr("Режим работы входа 1")
        modelsList: io.dinpTypesList
    }

    ComboBoxCustomTextRight {
        id: dinp1
        objectName: "DINP"
        label: qsTr("Режим работы входа 2")
        modelsList: io.dinpTypesList
        visible: io.secondPorts
    }

    ComboBoxCustomTextRight {
        id: dinp2
        objectName: "DINP"
        label: qsTr("Режим работы входа 3")
        modelsList: io.dinpTypesList
        visible: io.type3
    }
}
