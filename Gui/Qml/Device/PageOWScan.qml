import QtQuick 2.7
import QSettingsCollection 1.0
import "../Components"
import "../JS/Params.js" as Params

// The 1-Wire circuit: its mode, how RFID key data is sent, the four
// temperature sensors, and the bus scan that lists the sensors' identifiers
// for copying into the sensor fields.
PageBase {
    id: page

    objectName: "pageOwScan"
    headerText: qsTr("В данном разделе представлены настройки интерфейса 1-Wire")

    property var c1wrTypesList: [
        { model: "1Wire", value: "1WIRE" },
        { model: qsTr("Универсальный вход"), value: "INP2" }
    ]
    property var c1wrTypesList4_1: [
        { model: "1Wire", value: "1WIRE" },
        { model: qsTr("Универсальный вход"), value: "INP3" }
    ]
    property var ibtnTypesList: [
        { model: qsTr("При считывании"), value: "CARD" },
        { model: qsTr("Постоянно"), value: "KEY" }
    ]

    readonly property bool oneWire: c1wr0.currentValue === "1WIRE"
    // The flag boxes of "IBTN"; each one's number is its bit in the mask.
    readonly property var ibtnFlags: [ibtnFlag0, ibtnFlag1]
    // Only a page the user has seen can be left.
    property bool wasShown: false

    function setC1WR(params) { Params.fill([c1wr0], params) }
    function getC1WR() { return Params.read([c1wr0]) }

    function setIBTN(params) {
        Params.fill([ibtn0], params)
        var text = params && params.length > 2 ? String(params[2]).trim() : ""
        var mask = /^[0-9A-Fa-f]+$/.test(text) ? parseInt(text, 16) : 0
        for (var i = 0; i < ibtnFlags.length; ++i)
            ibtnFlags[i].checked = ((mask >> ibtnFlags[i].number) & 1) === 1
    }
    function getIBTN() {
        var mask = 0
        for (var i = 0; i < ibtnFlags.length; ++i) {
            if (ibtnFlags[i].checked)
                mask |= 1 << ibtnFlags[i].number
        }
        return [Params.valueOf(ibtn0), "", mask].join(",")
    }

    function setTSID(params) { Params.fill([tsid0, tsid1, tsid2, tsid3], params) }
    function getTSID() { return Params.read([tsid0, tsid1, tsid2, tsid3]) }

    function appendOWDevice(deviceId) {
        deviceList.append({ number: deviceId })
    }
    function clearOWDevices() {
        deviceList.clear()
    }

    // Leaving the page ends a scan still running; without it the scan
    // would poll the bus until a sensor appears or the link is lost.
    onVisibleChanged: {
        if (visible)
            wasShown = true
        else if (wasShown)
            mainWindow.setPageOWScan(false)
    }
    Component.onCompleted: wasShown = visible

    ComboBoxCustomTextRight {
        id: c1wr0
        objectName: "C1WR"
        label: qsTr("Режим работы цепи 1-Wire")
        visible: mainWindow.checkAvailable(QSettingsCollection.HWZelk4)
        modelsList: mainWindow.hwZelk4_1 ? page.c1wrTypesList4_1 : page.c1wrTypesList
    }

    ComboBoxCustomTextRight {
        id: ibtn0
        objectName: "IBTN"
        label: qsTr("Отправка данных\nс RFID-считывателя")
        visible: page.oneWire
        modelsList: page.ibtnTypesList
    }

    CheckBoxCustom {
        id: ibtnFlag0
        objectName: "IBTN"
        number: 0
        text: qsTr("Отправка нулевого значения при отсуствии связи с меткой")
        visible: page.oneWire && !mainWindow.checkAvailable(QSettingsCollection.HWPersonal)
    }

    CheckBoxCustom {
        id: ibtnFlag1
        objectName: "IBTN"
        number: 1
        text: qsTr("Отправка идентификатора метки в текстовом формате")
        visible: page.oneWire && !mainWindow.checkAvailable(QSettingsCollection.HWPersonal)
    }

    TextFieldCustomTextRight {
        id: tsid0
        objectName: "TSID"
        label: qsTr("ID датчика температуры №1")
        visible: page.oneWire
    }

    TextFieldCustomTextRight {
        id: tsid1
        objectName: "TSID"
        label: qsTr("ID датчика температуры №2")
        visible: page.oneWire
    }

    TextFieldCustomTextRight {
        id: tsid2
        objectName: "TSID"
        label: qsTr("ID датчика температуры №3")
        visible: page.oneWire
    }

    TextFieldCustomTextRight {
        id: tsid3
        objectName: "TSID"
        label: qsTr("ID датчика температуры №4")
        visible: page.oneWire
    }

    // The link goes below the title where the page is too narrow for both.
    Flow {
        width: parent.width
        spacing: 10
        visible: page.oneWire

        StyledText {
            text: qsTr("Сканер температурных датчиков")
            font.pixelSize: 16
        }

        MenuLink {
            objectName: "owScanLink"
            text: qsTr("(Запустить сканирование)")
            color: "green"
            callback: function () { mainWindow.signalRescanOwBus() }
        }
    }

    ListView {
        objectName: "owDeviceList"
        width: parent.width
        height: 100
        clip: true
        visible: page.oneWire
        model: ListModel {
            id: deviceList
            ListElement { number: "" }
        }
        delegate: TextEdit {
            text: number
            readOnly: true
            selectByMouse: true
            mouseSelectionMode: TextEdit.SelectWords
            color: "white"
            font.family: localFont.name
            font.pixelSize: 16
        }
    }
}
