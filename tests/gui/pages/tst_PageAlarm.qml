import QtQuick 2.7
import QtTest 1.2

// The alarm page: the alarm button's action, phone and input, and the type-3
// speaker volume that travels as "t=<volume>".
PageTestCase {
    name: "PageAlarm"
    page: "PageAlarm"
    rows: [
        { tag: "type 3 factory CALM", type: 3, before: [["CALM", "SMS,+71234567890,INP3"]], command: "CALM",
          params: "OFF,,INP1", get: "OFF,,INP1", reports: { "CALM": "OFF,,INP1" } },
        { tag: "type 4 factory CALM", type: 4, before: [["CALM", "SMS,+71234567890,INP2"]], command: "CALM",
          params: "OFF,,", get: "OFF,,", reports: { "CALM": "OFF,," } },
        { tag: "everything on", type: 3, command: "CALM", params: "SMSSRV,+70000000000,INP2",
          get: "SMSSRV,+70000000000,INP2", reports: { "CALM": "SMSSRV,+70000000000,INP2" } },
        { tag: "type 5 sends no input", type: 5, command: "CALM", params: "SMSSRV,+70000000000,INP2",
          get: "SMSSRV,+70000000000,", reports: { "CALM": "SMSSRV,+70000000000," } },
        { tag: "input the model lacks kept", type: 4, command: "CALM", params: "SRV,+7,INP3", get: "SRV,+7,INP3" },
        { tag: "action the list lacks kept", type: 4, command: "CALM", params: "CALL,+7,INP1", get: "CALL,+7,INP1" },
        { tag: "short list leaves the rest", type: 3, before: [["CALM", "SMS,+71234567890,INP3"]], command: "CALM",
          params: "SRV", get: "SRV,+71234567890,INP3" },

        { tag: "volume", type: 3, command: "CAUD", params: "t=50", get: "t=50", reports: { "CAUD": "t=50" } },
        { tag: "volume above 100", type: 3, command: "CAUD", params: "t=150", get: "t=100", reports: { "CAUD": "t=100" } },
        { tag: "volume below 0", type: 3, before: [["CAUD", "t=30"]], command: "CAUD", params: "t=-5", get: "t=0" },
        { tag: "no equals sign leaves it", type: 3, before: [["CAUD", "t=30"]], command: "CAUD", params: "50",
          get: "t=30", unreported: ["CAUD"] },
        { tag: "no volume leaves it", type: 3, before: [["CAUD", "t=30"]], command: "CAUD", params: "t=",
          get: "t=30", unreported: ["CAUD"] },
        { tag: "not a number leaves it", type: 3, before: [["CAUD", "t=30"]], command: "CAUD", params: "t=loud",
          get: "t=30", unreported: ["CAUD"] },
        { tag: "nothing sent leaves it", type: 3, before: [["CAUD", "t=30"]], command: "CAUD", params: [],
          get: "t=30", unreported: ["CAUD"] },
        { tag: "split at the first equals sign", type: 3, before: [["CAUD", "t=30"]], command: "CAUD",
          params: "v=t=7", get: "t=30", unreported: ["CAUD"] }
    ]

    function combo(index) {
        var found = []
        var collect = function (item) {
            if (item.objectName === "CALM" && item.label !== undefined)
                found.push(item)
            var kids = item.children || []
            for (var i = 0; i < kids.length; ++i)
                collect(kids[i])
        }
        collect(runner.page)
        return found[index]
    }

    function valuesOf(control) {
        var values = []
        for (var i = 0; i < control.modelsList.length; ++i)
            values.push(control.modelsList[i].value)
        return values
    }

    function shownText(control) {
        return runner.find("", control, function (item) { return item.displayText !== undefined }).displayText
    }

    function test_controlsByModel_data() {
        return [
            { tag: "type 3", type: 3, inputs: ["INP1", "INP2", "INP3"], inputShown: true, volumeShown: true },
            { tag: "type 4", type: 4, inputs: ["INP1", "INP2"], inputShown: true, volumeShown: false },
            { tag: "type 5", type: 5, inputs: [], inputShown: false, volumeShown: false }
        ]
    }

    function test_controlsByModel(data) {
        runner.load(page, data.type)
        compare(valuesOf(combo(2)), data.inputs)
        compare(runner.page.inputList.length, data.inputs.length)
        compare(runner.isShown(combo(2)), data.inputShown)
        compare(runner.isShown(runner.find("CAUD")), data.volumeShown)
        verify(runner.isShown(combo(0)))
        compare(combo(1).placeholder, "+7 ()")
    }

    function test_actionShown_data() {
        return [
            { tag: "SMSSRV", value: "SMSSRV", shown: "СМС и сообщение на сервер" },
            { tag: "OFF", value: "OFF", shown: "Выкл" }
        ]
    }

    function test_actionShown(data) {
        runner.load(page, 4)
        runner.set("CALM", data.value + ",,INP1")
        compare(shownText(combo(0)), data.shown)
    }

    function test_pickingAnActionReports() {
        runner.load(page, 3)
        runner.set("CALM", "OFF,+7,INP1")
        runner.clearRecords()
        var box = runner.find("", combo(0), function (item) { return item.popup !== undefined })
        box.forceActiveFocus()
        keyClick(Qt.Key_Down)
        compare(runner.lastReport("CALM"), "SMS,+7,INP1")
    }

    function test_englishTexts_data() {
        return [{ tag: "type 3", type: 3 }, { tag: "type 4", type: 4 }, { tag: "type 5", type: 5 }]
    }

    function test_englishTexts(data) {
        verify(translations.load("English"))
        try {
            runner.load(page, data.type)
            compare(runner.cyrillicTexts(), [])
            var lists = [runner.page.calmList, runner.page.inputList]
            for (var l = 0; l < lists.length; ++l) {
                for (var i = 0; i < lists[l].length; ++i)
                    verify(!/[\u0400-\u04FF]/.test(lists[l][i].model), lists[l][i].model)
            }
            compare(shownText(combo(0)), "Off")
        } finally {
            translations.load("")
        }
    }
}
