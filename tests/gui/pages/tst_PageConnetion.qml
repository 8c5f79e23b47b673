import QtQuick 2.7

// The connection page: the servers and intervals come back as they were
// read, the preset boxes name the server the tracker holds, and a user's
// preset pick fills the fields.
PageTestCase {
    id: test

    name: "PageConnetion"
    page: "PageConnetion"

    readonly property string wialon: "192.0.2.10"
    readonly property string factorySmsd3: wialon + ",21289,BRX"
    readonly property string factorySmsd4: wialon + ",21529,BRX"
    readonly property string factorySasd: wialon + ",20629,Off"

    rows: [
        { tag: "type 3 factory SMSD", type: 3, command: "SMSD", params: factorySmsd3,
          get: factorySmsd3, reports: { "SMSD": factorySmsd3 } },
        { tag: "type 4 factory SMSD", type: 4, command: "SMSD", params: factorySmsd4,
          get: factorySmsd4, reports: { "SMSD": factorySmsd4 } },
        { tag: "type 3 factory SASD", type: 3, command: "SASD", params: factorySasd,
          get: factorySasd, reports: { "SASD": factorySasd } },
        { tag: "type 4 factory SASD", type: 4, command: "SASD", params: factorySasd,
          get: factorySasd, reports: { "SASD": factorySasd } },
        { tag: "type 3 factory SSPR", type: 3, command: "SSPR", params: "0,1,1",
          get: "0,1,1", reports: { "SSPR": "0,1,1" } },
        { tag: "type 4 factory SSPR, trailing field dropped", type: 4, command: "SSPR", params: "0,1,1,",
          get: "0,1,1", reports: { "SSPR": "0,1,1" } },
        { tag: "type 5 SMSD", type: 5, command: "SMSD", params: "tracking.example,7000,EGTS",
          get: "tracking.example,7000,EGTS", reports: { "SMSD": "tracking.example,7000,EGTS" } },

        { tag: "SMSD address alone", type: 4, before: [["SMSD", factorySmsd4]], command: "SMSD",
          params: "192.0.2.99,21529,BRX", get: "192.0.2.99,21529,BRX" },
        { tag: "SMSD port alone", type: 4, before: [["SMSD", factorySmsd4]], command: "SMSD",
          params: wialon + ",21530,BRX", get: wialon + ",21530,BRX" },
        { tag: "SMSD type alone", type: 3, before: [["SMSD", factorySmsd3]], command: "SMSD",
          params: wialon + ",21289,EGTS", get: wialon + ",21289,EGTS", reports: { "SMSD": wialon + ",21289,EGTS" } },
        { tag: "SASD address alone", type: 3, before: [["SASD", factorySasd]], command: "SASD",
          params: "192.0.2.99,20629,Off", get: "192.0.2.99,20629,Off" },
        { tag: "SASD port alone", type: 4, before: [["SASD", factorySasd]], command: "SASD",
          params: wialon + ",20630,Off", get: wialon + ",20630,Off" },
        { tag: "SASD type alone", type: 4, before: [["SASD", factorySasd]], command: "SASD",
          params: wialon + ",20629,BRXU", get: wialon + ",20629,BRXU", reports: { "SASD": wialon + ",20629,BRXU" } },
        { tag: "SSPR first alone", type: 4, before: [["SSPR", "0,1,1"]], command: "SSPR",
          params: "1440,1,1", get: "1440,1,1" },
        { tag: "SSPR second alone", type: 3, before: [["SSPR", "0,1,1"]], command: "SSPR",
          params: "0,17280,1", get: "0,17280,1" },
        { tag: "SSPR third alone", type: 5, before: [["SSPR", "0,1,1"]], command: "SSPR",
          params: "0,1,360", get: "0,1,360" },

        { tag: "SSPR above its range is clamped", type: 4, command: "SSPR", params: "20000,17281,1",
          get: "10080,17280,1", reports: { "SSPR": "10080,17280,1" } },
        { tag: "SSPR that is not a number is ignored", type: 4, before: [["SSPR", "5,7,9"]], command: "SSPR",
          params: "x,2,", get: "5,2,9" },
        { tag: "SMSD short list keeps the rest", type: 4, before: [["SMSD", factorySmsd4]], command: "SMSD",
          params: ["192.0.2.99"], get: "192.0.2.99,21529,BRX" },
        { tag: "SMSD type no entry stands for", type: 4, command: "SMSD", params: wialon + ",21529,NAVX",
          get: wialon + ",21529,NAVX", reports: { "SMSD": wialon + ",21529,NAVX" } },
        { tag: "SASD letters in the port as read", type: 3, command: "SASD", params: "relay.example,80a,BRX",
          get: "relay.example,80a,BRX" },
        { tag: "other commands untouched", type: 4, command: "SASD", params: factorySasd,
          unreported: ["SMSD", "SSPR"] }
    ]

    // The preset box of the shown model (by its label), null when none shows.
    function shownPreset(label) {
        return runner.find("", runner.page, function (item) {
            return item.label === label && item.modelsList !== undefined && runner.isShown(item)
        })
    }

    function presetText(box) {
        return box.currentIndex < 0 ? "" : box.modelsList[box.currentIndex].model
    }

    // The Controls 2 combo box inside one of the project's combo boxes.
    function innerCombo(item) {
        if (item.popup !== undefined && item.highlightedIndex !== undefined)
            return item
        for (var i = 0; i < item.children.length; ++i) {
            var found = innerCombo(item.children[i])
            if (found)
                return found
        }
        return null
    }

    // The text input of a labelled field, where the keys go.
    function fieldOf(command, label) {
        var wrapper = runner.find(command, runner.page, function (item) {
            return item.label === label && runner.isShown(item)
        })
        verify(wrapper, label)
        return runner.find(command, wrapper, function (item) { return item.cursorPosition !== undefined })
    }

    function test_presetShown_data() {
        return [
            { tag: "type 3 Wialon", type: 3, command: "SMSD", params: factorySmsd3,
              label: "Система мониторинга", preset: "Wialon" },
            { tag: "type 4 with the type-3 Wialon port", type: 4, command: "SMSD", params: factorySmsd3,
              label: "Система мониторинга", preset: "Другая" },
            { tag: "type 4 Wialon NP BRXU", type: 4, command: "SMSD", params: wialon + ",22037,BRXU",
              label: "Система мониторинга", preset: "Wialon NP BRXU" },
            { tag: "type 3 Fort on the second server", type: 3, command: "SASD", params: "192.0.2.40,65511,BRX",
              label: "Второй сервер", preset: "Fort" },
            { tag: "type 4 factory second server", type: 4, command: "SASD", params: factorySasd,
              label: "Второй сервер", preset: "Не дублировать" },
            { tag: "type 3 second server off anywhere", type: 3, command: "SASD", params: "192.0.2.77,1,Off",
              label: "Второй сервер", preset: "Не дублировать" }
        ]
    }

    // A fallback to the last preset is a selection by the program: the
    // fields keep what was read.
    function test_presetShown(data) {
        runner.load(page, data.type)
        runner.set(data.command, data.params)
        var box = shownPreset(data.label)
        verify(box, "no preset box shown")
        compare(presetText(box), data.preset)
        compare(runner.get(data.command), data.params)
    }

    function test_noPresetOnType5() {
        runner.load(page, 5)
        runner.set("SMSD", factorySmsd3)
        compare(shownPreset("Система мониторинга"), null)
        compare(shownPreset("Второй сервер"), null)
        compare(runner.get("SMSD"), factorySmsd3)
    }

    function test_secondServerFieldsFollowItsType_data() {
        return [
            { tag: "off", params: factorySasd, shown: false },
            { tag: "on", params: "192.0.2.10,20629,EGTS", shown: true }
        ]
    }

    function test_secondServerFieldsFollowItsType(data) {
        runner.load(page, 4)
        runner.set("SASD", data.params)
        var types = runner.find("SASD", runner.page, function (item) { return item.label === "Тип протокола" })
        verify(types)
        compare(types.modelsList[types.currentIndex].model, data.shown ? "EGTS" : "Выключен")
        compare(runner.isShown(types), data.shown)
        compare(runner.isShown(fieldOf("SMSD", "Порт")), true)
        var address = runner.find("SASD", runner.page, function (item) { return item.label === "IP-адрес или DNS" })
        compare(runner.isShown(address), data.shown)
        // Hidden, the values still go out.
        compare(runner.get("SASD"), data.params)
    }

    // Keys on the real combo box: open its list, walk to the entry, take it.
    function pickByKeys(combo, index) {
        combo.forceActiveFocus()
        keyClick(Qt.Key_Space)
        tryCompare(combo.popup, "opened", true)
        while (combo.highlightedIndex < index)
            keyClick(Qt.Key_Down)
        while (combo.highlightedIndex > index)
            keyClick(Qt.Key_Up)
        keyClick(Qt.Key_Return)
        tryCompare(combo.popup, "visible", false)
    }

    // Each starts from a server whose preset is not the one picked.
    function test_userPicksAPreset_data() {
        var gelios = "192.0.2.30,20233,BRX"
        return [
            { tag: "type 4 Wialon NP BRXT", type: 4, label: "Система мониторинга", command: "SMSD",
              start: gelios, entry: 5, get: wialon + ",22037,BRXT" },
            { tag: "type 3 Wialon NP BRXT", type: 3, label: "Система мониторинга", command: "SMSD",
              start: gelios, entry: 5, get: wialon + ",22036,BRXT" },
            { tag: "type 4 other server empties the fields", type: 4, label: "Система мониторинга",
              command: "SMSD", start: gelios, entry: 7, get: ",,BRX" },
            { tag: "type 3 second server back on", type: 3, label: "Второй сервер", command: "SASD",
              start: factorySasd, entry: 3, get: gelios },
            { tag: "type 4 second server off", type: 4, label: "Второй сервер", command: "SASD",
              start: gelios, entry: 7, get: "1,1,Off" }
        ]
    }

    function test_userPicksAPreset(data) {
        runner.load(page, data.type)
        runner.set(data.command, data.start)
        runner.clearRecords()
        var box = shownPreset(data.label)
        verify(box)
        verify(box.currentIndex !== data.entry)
        pickByKeys(innerCombo(box), data.entry)
        compare(presetText(box), box.modelsList[data.entry].model)
        compare(runner.get(data.command), data.get)
        compare(runner.lastReport(data.command), data.get)
        verify(!runner.wasReported(data.command === "SMSD" ? "SASD" : "SMSD"))
    }

    function test_portTakesDigitsOnly() {
        runner.load(page, 4)
        runner.set("SMSD", factorySmsd4)
        var port = fieldOf("SMSD", "Порт")
        port.forceActiveFocus()
        port.cursorPosition = port.text.length
        keyClick(Qt.Key_A)
        keyClick(Qt.Key_Z)
        compare(port.text, "21529")
        compare(runner.get("SMSD"), factorySmsd4)
        // Beyond the largest port the digit is refused too; a removed one goes.
        keyClick(Qt.Key_9)
        compare(port.text, "21529")
        keyClick(Qt.Key_Backspace)
        keyClick(Qt.Key_7)
        compare(port.text, "21527")
        compare(runner.lastReport("SMSD"), wialon + ",21527,BRX")
    }
}
