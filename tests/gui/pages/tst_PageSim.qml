import QtQuick 2.7

// The SIM page: the access data comes back as read, the operator box names
// the preset that matches it, and a user's pick fills the fields.
PageTestCase {
    id: test

    name: "PageSim"
    page: "PageSim"

    rows: [
        { tag: "type 3 factory SGDT", type: 3, command: "SGDT", params: "internet,,",
          get: "internet,,", reports: { "SGDT": "internet,," }, unreported: ["SGDT2"] },
        { tag: "type 3 factory SGDT2", type: 3, command: "SGDT2", params: "internet,,",
          get: "internet,,", reports: { "SGDT2": "internet,," }, unreported: ["SGDT"] },
        { tag: "type 4 factory SGDT", type: 4, command: "SGDT", params: "internet,,",
          get: "internet,,", reports: { "SGDT": "internet,," } },
        { tag: "SGDT APN alone", type: 4, before: [["SGDT", "internet,,"]], command: "SGDT",
          params: "apn.fleet.example,,", get: "apn.fleet.example,," },
        { tag: "SGDT user alone", type: 5, before: [["SGDT", "internet,,"]], command: "SGDT",
          params: "internet,driver,", get: "internet,driver," },
        { tag: "SGDT password alone", type: 3, before: [["SGDT", "internet,,"]], command: "SGDT",
          params: "internet,,s3cret", get: "internet,,s3cret", reports: { "SGDT": "internet,,s3cret" } },
        { tag: "SGDT2 each field", type: 3, before: [["SGDT2", "internet,,"]], command: "SGDT2",
          params: "next,u,p", get: "next,u,p", reports: { "SGDT2": "next,u,p" } },
        { tag: "SGDT short list keeps the rest", type: 4, before: [["SGDT", "a.example,u,p"]], command: "SGDT",
          params: ["b.example"], get: "b.example,u,p" }
    ]

    function operatorBox(index) {
        var found = []
        runner.find("", runner.page, function (item) {
            if (item.label === "Оператор" && item.modelsList !== undefined)
                found.push(item)
            return false
        })
        return found[index]
    }

    function chosen(box) {
        return box.currentIndex < 0 ? "" : box.modelsList[box.currentIndex].model
    }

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

    function test_operatorShown_data() {
        return [
            { tag: "factory is no preset", command: "SGDT", box: 0, params: "internet,,", operator: "Другая" },
            { tag: "Next", command: "SGDT", box: 0, params: "next,,", operator: "Next" },
            { tag: "Next with a user is not Next", command: "SGDT", box: 0, params: "next,me,", operator: "Другая" },
            { tag: "second SIM", command: "SGDT2", box: 1, params: "next,,", operator: "Next" }
        ]
    }

    function test_operatorShown(data) {
        runner.load(page, 3)
        runner.set(data.command, data.params)
        compare(chosen(operatorBox(data.box)), data.operator)
        compare(runner.get(data.command), data.params)
    }

    function test_secondSimOnType3Only_data() {
        return [{ tag: "type 3", type: 3, shown: true }, { tag: "type 4", type: 4, shown: false },
                { tag: "type 5", type: 5, shown: false }]
    }

    function test_secondSimOnType3Only(data) {
        runner.load(page, data.type)
        compare(runner.isShown(operatorBox(0)), true)
        compare(runner.isShown(operatorBox(1)), data.shown)
        compare(runner.isShown(runner.find("SGDT2")), data.shown)
    }

    // A pick through the keys, then the same three values read back from
    // the tracker name the same operator.
    function test_userPicksMegafon_data() {
        return [{ tag: "SIM-1", command: "SGDT", other: "SGDT2", box: 0 },
                { tag: "SIM-2", command: "SGDT2", other: "SGDT", box: 1 }]
    }

    function test_userPicksMegafon(data) {
        runner.load(page, 3)
        runner.set(data.command, "internet,,")
        runner.clearRecords()
        var box = operatorBox(data.box)
        var combo = innerCombo(box)
        var megafon = 2
        compare(box.modelsList[megafon].model, "Megafon")
        combo.forceActiveFocus()
        keyClick(Qt.Key_Space)
        tryCompare(combo.popup, "opened", true)
        while (combo.highlightedIndex > megafon)
            keyClick(Qt.Key_Up)
        keyClick(Qt.Key_Return)
        tryCompare(combo.popup, "visible", false)
        var access = runner.get(data.command)
        var parts = access.split(",")
        compare(parts.length, 3)
        compare(parts[0], "internet")
        verify(parts[1] !== "" && parts[2] !== "", access)
        compare(runner.lastReport(data.command), access)
        verify(!runner.wasReported(data.other))

        runner.load(page, 3)
        verify(chosen(operatorBox(data.box)) !== "Megafon")
        runner.set(data.command, parts)
        compare(chosen(operatorBox(data.box)), "Megafon")
    }

    // The tracker takes the comma as a separator; the page does not escape it.
    function test_commaTypedBecomesASeparator() {
        runner.load(page, 4)
        runner.set("SGDT", ",,")
        var field = runner.find("SGDT", runner.page, function (item) { return item.cursorPosition !== undefined })
        field.forceActiveFocus()
        keyClick(Qt.Key_A)
        keyClick(Qt.Key_Comma)
        keyClick(Qt.Key_B)
        compare(runner.get("SGDT"), "a,b,,")
        compare(runner.lastReport("SGDT"), "a,b,,")
    }
}
