import QtQuick 2.7
import QSettingsCollection 1.0
import "../Components"
import "../JS/Params.js" as Params

// What the tracker does when its alarm button is pressed, and how loud the
// type-3 tracker's speaker is.
PageBase {
    id: page

    objectName: "pageAlarm"
    headerText: qsTr("В данном разделе представлены настройки формирования сообщений тревоги")

    readonly property bool type3: mainWindow.checkAvailable(QSettingsCollection.HWZelk3)
    // The type-5 tracker offers no input to wire the button to: none is shown,
    // and an input read from it is not sent back.
    readonly property bool hasInputs: !mainWindow.checkAvailable(QSettingsCollection.HWPersonal)

    property var calmList: [
        { model: qsTr("Выкл"), value: "OFF" },
        { model: qsTr("СМС сообщение"), value: "SMS" },
        { model: qsTr("Сообщение на сервер"), value: "SRV" },
        { model: qsTr("СМС и сообщение на сервер"), value: "SMSSRV" }
    ]
    property var inputList: []

    function alarmControls() {
        return [calm0, calm1, hasInputs ? calm2 : null]
    }

    function setCALM(params) {
        Params.fill(alarmControls(), params)
    }

    function getCALM() {
        return Params.read(alarmControls())
    }

    // The volume travels as "t=<volume>"; a parameter without "=" carries no
    // volume and leaves the one shown.
    function setCAUD(params) {
        var text = (params && params.length > 0 && params[0] !== undefined) ? String(params[0]) : ""
        var separator = text.indexOf("=")
        if (separator < 0)
            return
        caud0.value = text.substring(separator + 1)
    }

    function getCAUD() {
        return "t=" + Params.valueOf(caud0)
    }

    function buildInputList() {
        var list = []
        if (mainWindow.checkAvailable(QSettingsCollection.HWZelk3)) {
            list.push({ model: qsTr("Вход 1"), value: "INP1" })
            list.push({ model: qsTr("Вход 2"), value: "INP2" })
            list.push({ model: qsTr("Вход 3"), value: "INP3" })
        } else if (mainWindow.checkAvailable(QSettingsCollection.HWZelk4)) {
            list.push({ model: qsTr("Вход 1"), value: "INP1" })
            list.push({ model: qsTr("Вход 2"), value: "INP2" })
        }
        return list
    }

    ComboBoxCustomTextRight {
        id: calm0
        objectName: "CALM"
        label: qsTr("Действие")
        modelsList: page.calmList
    }

    TextFieldCustomTextRight {
        id: calm1
        objectName: "CALM"
        label: qsTr("Тревожный номер")
        placeholder: qsTr("+7 ()")
    }

    ComboBoxCustomTextRight {
        id: calm2
        objectName: "CALM"
        label: qsTr("Вход для подключения\nтревожной кнопки")
        visible: page.hasInputs
    }

    SpinBoxCustomTextRight {
        id: caud0
        objectName: "CAUD"
        maxValue: 100
        label: qsTr("Громкость динамика")
        visible: page.type3
    }

    Component.onCompleted: {
        inputList = buildInputList()
        calm2.modelsList = inputList
    }
}
