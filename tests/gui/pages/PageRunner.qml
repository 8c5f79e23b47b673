import QtQuick 2.7
import QSettingsCollection 1.0

// One device page from the program's resources on a stand-in of the window.
// The stand-in has what pages use of the real window (main.qml): the model
// and firmware properties, the input names, checkAvailable, and the
// functions and signals through which a page talks to the program, each
// recording what it was given. A report is recorded the way the bridge
// handles it: the command's name with the page's get<CMD>() at that moment.
//
// load(page, type, subType, fwVer) builds the page anew for a model, since
// pages choose their options when they are completed.
Item {
    id: runner

    // Where the window puts a page: the content area beside the menu.
    width: 460
    height: 600

    property var page: null
    // The stand-in window, for a test that sets more of its properties.
    property alias window: mainWindow

    FontLoader {
        id: localFont
        source: "qrc:/fonts/Gui/Qml/Fonts/PTSans-Regular.ttf"
    }

    // Both faces, as the window loads them, so that bold labels take the
    // bundled bold and not whatever the machine has installed.
    FontLoader {
        id: localFontBold
        source: "qrc:/fonts/Gui/Qml/Fonts/PTSans-Bold.ttf"
    }

    Item {
        id: mainWindow

        property color color: "#000000"
        property int widthSlice: 170
        property bool isConnected: true
        property bool isLoading: false
        property int workMode: QSettingsCollection.WORK_MODE_USB
        property int hwVer: 0
        property int hwVerLo: 0
        property int swVer: 0
        property int fwVer: 0
        property int sPro: 0
        property int trackerId: 0
        property bool acceptedButtonActive: true
        // The same rules and texts as the window's; the texts are looked up
        // in the window's translation context, so a page under test shows
        // the same words as in the window.
        property bool hwZelk4: checkAvailable(QSettingsCollection.HWZelk4) && hwVerLo === 0
        property bool hwZelk4_1: checkAvailable(QSettingsCollection.HWZelk4) && hwVerLo === 1
        property bool sproexample: sPro === 99 && swVer === 264345
        property bool extInputsVisivle: checkAvailable(QSettingsCollection.HWZelk3)
        property string nameState: qsTranslate("main", "Состояние")
        property string nameImp: qsTranslate("main", "Импульсы")
        property string nameFreq: qsTranslate("main", "Частота")
        property string nameVol: qsTranslate("main", "Напряжение")
        property string nameIn1: hwVer === QSettingsCollection.HWZelk4 && hwVerLo !== 1 ? "DIN" : qsTranslate("main", "Вход 1")
        property string nameIn2: hwVer === QSettingsCollection.HWZelk4 && hwVerLo !== 1 ? "1Wire" : qsTranslate("main", "Вход 2")
        property string nameIn3: hwVer === QSettingsCollection.HWZelk4 && hwVerLo === 1 ? "1Wire" : qsTranslate("main", "Вход 3")
        property string nameStartStop: qsTranslate("main", "Остановка или начало движения")

        // What the page sent, oldest first: reports as "CMD=params", and
        // every other call as its name followed by its arguments.
        property var reports: []
        property var calls: []

        signal signalCommandParamsChanged(string cmd)
        signal signalExecCommand(string cmd, string params)
        signal signalSetPassowrd(string password)
        signal signalUpdateFw(string fileName)
        signal signalRescanOwBus()
        signal signalAcceptSettings()
        signal signalLoadProfile(string fileName)

        onSignalExecCommand: calls.push(["signalExecCommand", cmd, params])
        onSignalSetPassowrd: calls.push(["signalSetPassowrd", password])
        onSignalUpdateFw: calls.push(["signalUpdateFw", fileName])
        onSignalRescanOwBus: calls.push(["signalRescanOwBus"])
        onSignalAcceptSettings: calls.push(["signalAcceptSettings"])
        onSignalLoadProfile: calls.push(["signalLoadProfile", fileName])

        function commandParamsChanged(objName) {
            var getter = runner.page ? runner.page["get" + objName] : undefined
            reports.push(objName + "=" + (typeof getter === "function" ? getter() : "?"))
            signalCommandParamsChanged(objName)
        }

        // The firmware argument is accepted but not looked at, as the window does.
        function checkAvailable(reqHWVer, reqFWVer) {
            return hwVer === reqHWVer
        }

        function getFieldInputLabel(nameState, inputName) {
            return "%1 %2".arg(nameState).arg(inputName)
        }

        function setPageConsole(state) { calls.push(["setPageConsole", state]) }
        function setPageState(state) { calls.push(["setPageState", state]) }
        function setPageBluetoothScan(state) { calls.push(["setPageBluetoothScan", state]) }
        function setPageOWScan(state) { calls.push(["setPageOWScan", state]) }
        function sendRawCommand(cmd) { calls.push(["sendRawCommand", cmd]) }
    }

    Item {
        id: place
        anchors.fill: parent
    }

    function unload() {
        if (page)
            page.destroy()
        page = null
    }

    function load(name, type, subType, fwVer) {
        unload()
        mainWindow.hwVer = type
        mainWindow.hwVerLo = subType === undefined ? 0 : subType
        mainWindow.fwVer = fwVer === undefined ? 0 : fwVer
        var component = Qt.createComponent("qrc:/QML/Gui/Qml/Device/" + name + ".qml")
        if (component.status !== Component.Ready)
            throw new Error("Cannot load " + name + ": " + component.errorString())
        page = component.createObject(place)
        if (!page)
            throw new Error("Cannot create " + name + ": " + component.errorString())
        clearRecords()
        return page
    }

    function clearRecords() {
        mainWindow.reports = []
        mainWindow.calls = []
    }

    // set<CMD> with the parameters as the bridge hands them (a list of texts).
    function set(command, params) {
        var setter = page["set" + command]
        if (typeof setter !== "function")
            throw new Error(command + ": the page has no set" + command)
        setter(typeof params === "string" ? params.split(",") : params)
    }

    function get(command) {
        var getter = page["get" + command]
        if (typeof getter !== "function")
            throw new Error(command + ": the page has no get" + command)
        return getter()
    }

    // The last report of a command, "" when it was never reported.
    function lastReport(command) {
        for (var i = mainWindow.reports.length - 1; i >= 0; --i) {
            if (mainWindow.reports[i].indexOf(command + "=") === 0)
                return mainWindow.reports[i].substring(command.length + 1)
        }
        return ""
    }

    function wasReported(command) {
        for (var i = 0; i < mainWindow.reports.length; ++i) {
            if (mainWindow.reports[i].indexOf(command + "=") === 0)
                return true
        }
        return false
    }

    // The first item under item (itself included) whose objectName is name
    // and that satisfies accept (when given).
    function find(name, item, accept) {
        var from = item === undefined ? page : item
        if (!from)
            return null
        if (from.objectName === name && (!accept || accept(from)))
            return from
        // data holds the non-visual objects too (dialogs, models).
        var kids = from.data || from.children || []
        for (var i = 0; i < kids.length; ++i) {
            var found = find(name, kids[i], accept)
            if (found)
                return found
        }
        return null
    }

    // Shown on screen: the item and all its ancestors up to the page visible.
    function isShown(item) {
        for (var it = item; it && it !== place; it = it.parent) {
            if (!it.visible)
                return false
        }
        return true
    }

    // Every text the page shows (texts, labels, titles, placeholders) that
    // holds a Cyrillic letter: under an English translation none should be
    // left but the ones meant to stay Russian.
    function cyrillicTexts(item) {
        var found = []
        var from = item === undefined ? page : item
        var names = ["text", "label", "headerText", "title", "placeholderText", "placeholder"]
        var visit = function (it) {
            for (var n = 0; n < names.length; ++n) {
                var value = it[names[n]]
                if (typeof value === "string" && /[\u0400-\u04FF]/.test(value))
                    found.push(value)
            }
            var kids = it.children || []
            for (var i = 0; i < kids.length; ++i)
                visit(kids[i])
        }
        visit(from)
        return found
    }
}
