import QtQuick 2.7
import QtTest 1.2

// The message page: two masks of 16 hexadecimal bytes, one check box per bit
// the tool knows, in nine sections that depend on the model.
PageTestCase {
    id: testCase

    // A mask as the page sends it: the bytes given by index, every other
    // byte "0".
    function mask(bytes) {
        var fields = []
        for (var i = 0; i < 16; ++i)
            fields.push(bytes[i] === undefined ? "0" : bytes[i])
        return fields.join(",")
    }

    function repeat(text, count) {
        var fields = []
        for (var i = 0; i < count; ++i)
            fields.push(text)
        return fields
    }

    // Every bit with a box, worked out by hand from the sections' tables.
    readonly property string msg1Boxes: "ff,7f,2f,1,0,0,0,0,0,0,0,c0,ff,e5,fe,3"
    readonly property string msg2Boxes: "7e,f0,ff,3f,0,f8,ff,1f,0,e3,1,0,0,0,0,0"
    readonly property var allSet: repeat("ff", 16)

    name: "PageMessages"
    page: "PageMessages"
    rows: [
        { tag: "type 3 factory MSG1", type: 3, before: [["MSG1", allSet]], command: "MSG1",
          params: ["0f", "08"].concat(repeat("00", 14)), get: mask({ 0: "f", 1: "8" }),
          reports: { "MSG1": mask({ 0: "f", 1: "8" }) } },
        { tag: "type 4 factory MSG1", type: 4, before: [["MSG1", allSet]], command: "MSG1",
          params: ["f", "8"].concat(repeat("0", 14)).concat([""]), get: mask({ 0: "f", 1: "8" }) },
        { tag: "type 3 factory MSG2", type: 3, before: [["MSG2", allSet]], command: "MSG2",
          params: repeat("00", 16), get: mask({}), reports: { "MSG2": mask({}) } },
        { tag: "type 4 factory MSG2", type: 4, before: [["MSG2", allSet]], command: "MSG2",
          params: repeat("0", 16).concat([""]), get: mask({}) },

        { tag: "MSG1 all set, type 3", type: 3, command: "MSG1", params: allSet, get: msg1Boxes },
        { tag: "MSG1 all set, type 4.0", type: 4, subType: 0, command: "MSG1", params: allSet, get: msg1Boxes },
        { tag: "MSG1 all set, type 4.1", type: 4, subType: 1, command: "MSG1", params: allSet, get: msg1Boxes },
        { tag: "MSG1 all set, type 5", type: 5, command: "MSG1", params: allSet, get: msg1Boxes },
        { tag: "MSG2 all set, type 3", type: 3, command: "MSG2", params: allSet, get: msg2Boxes },
        { tag: "MSG2 all set, type 4.0", type: 4, command: "MSG2", params: allSet, get: msg2Boxes },
        { tag: "MSG2 all set, type 5", type: 5, command: "MSG2", params: allSet, get: msg2Boxes },

        // One bit of each section, alone.
        { tag: "main: odometer", type: 5, command: "MSG1", params: mask({ 3: "1" }), get: mask({ 3: "1" }) },
        { tag: "inputs: frequency of input 3", type: 3, command: "MSG1", params: mask({ 13: "4" }),
          get: mask({ 13: "4" }) },
        { tag: "digital: RS232 temperature", type: 3, command: "MSG1", params: mask({ 11: "40" }),
          get: mask({ 11: "40" }) },
        { tag: "1-Wire: tag ID", type: 4, command: "MSG1", params: mask({ 2: "20" }), get: mask({ 2: "20" }) },
        { tag: "accelerometer: Z", type: 4, command: "MSG1", params: mask({ 13: "80" }), get: mask({ 13: "80" }) },
        { tag: "GSM: signal level", type: 5, command: "MSG2", params: mask({ 10: "1" }), get: mask({ 10: "1" }) },
        { tag: "Can-Log: frame XB", type: 3, command: "MSG2", params: mask({ 5: "10" }), get: mask({ 5: "10" }) },
        { tag: "CAN: vehicle weight", type: 3, command: "MSG2", params: mask({ 7: "10" }), get: mask({ 7: "10" }) },
        { tag: "Sen: Sen45", type: 4, command: "MSG2", params: mask({ 0: "40" }), get: mask({ 0: "40" }) },
        { tag: "frame S alone", type: 3, command: "MSG2", params: mask({ 1: "10" }), get: mask({ 1: "10" }),
          reports: { "MSG2": mask({ 1: "10" }) } },

        // What the page cannot show.
        { tag: "bit 15 without a box sent clear", type: 3, command: "MSG1", params: mask({ 1: "88" }),
          get: mask({ 1: "8" }) },
        { tag: "byte without boxes sent clear", type: 3, command: "MSG1", params: mask({ 4: "ff", 0: "1" }),
          get: mask({ 0: "1" }) },
        { tag: "seventeenth byte ignored", type: 3, before: [["MSG2", allSet]], command: "MSG2",
          params: repeat("0", 16).concat(["ff"]), get: mask({}) },
        { tag: "missing bytes read as 0", type: 3, before: [["MSG1", allSet]], command: "MSG1",
          params: "f", get: mask({ 0: "f" }) },
        { tag: "byte not hexadecimal read as 0", type: 3, before: [["MSG1", allSet]], command: "MSG1",
          params: ["zz", "8", "1g", "0x1"].concat(repeat("0", 12)), get: mask({ 1: "8" }) },
        { tag: "upper case and padding", type: 3, command: "MSG1", params: ["0F", "08"].concat(repeat("000", 14)),
          get: mask({ 0: "f", 1: "8" }) },
        { tag: "padded non-zero bytes", type: 3, command: "MSG1", params: mask({ 0: "00f", 1: "008" }),
          get: mask({ 0: "f", 1: "8" }) }
    ]

    function boxes(command) {
        var found = []
        var collect = function (item) {
            if (item.objectName === command && item.number !== undefined && item.checked !== undefined)
                found.push(item)
            var kids = item.children || []
            for (var i = 0; i < kids.length; ++i)
                collect(kids[i])
        }
        collect(runner.page)
        return found
    }

    function box(command, bit) {
        var all = boxes(command)
        for (var i = 0; i < all.length; ++i) {
            if (all[i].number === bit)
                return all[i]
        }
        return null
    }

    function ticked(command) {
        var bits = []
        var all = boxes(command)
        for (var i = 0; i < all.length; ++i) {
            if (all[i].checked)
                bits.push(all[i].number)
        }
        return bits.sort(function (a, b) { return a - b })
    }

    function header(text) {
        return runner.find("", runner.page, function (item) {
            return item.visibleEx !== undefined && item.text === text
        })
    }

    function expand(text) {
        var found = header(text)
        verify(found, "no header " + text)
        mouseClick(found.children[2])
        verify(found.visibleEx, text + " did not open")
    }

    readonly property var sectionTitles: ["Основные параметры", "Параметры универсальных входов и управляемых выходов",
        "Параметры цифровых датчиков", "Сообщения датчиков 1-Wire", "Сообщения акселерометра",
        "Сообщения GSM модема", "Сообщения Can-Log", "Сообщения Can шины", "Сообщения Sen"]

    function test_factoryMaskTicksItsBits() {
        runner.load(page, 3)
        runner.set("MSG1", ["0f", "08"].concat(repeat("00", 14)))
        compare(ticked("MSG1"), [0, 1, 2, 3, 11])
        compare(ticked("MSG2"), [])
    }

    function test_frameSAlone() {
        runner.load(page, 3)
        runner.set("MSG2", mask({ 1: "10" }))
        compare(ticked("MSG2"), [12])
        compare(box("MSG2", 12).text, "Фрейм S")
        compare(ticked("MSG1"), [])
    }

    function test_sectionsByModel_data() {
        return [
            { tag: "type 3", type: 3, subType: 0, sPro: 0, shown: [1, 2, 3, 4, 5, 6, 7, 8] },
            { tag: "type 4", type: 4, subType: 0, sPro: 0, shown: [1, 2, 3, 4, 5, 6] },
            { tag: "type 5", type: 5, subType: 0, sPro: 0, shown: [1, 5, 6] },
            { tag: "type 5 with the Sen firmware", type: 5, subType: 0, sPro: 99, shown: [1, 5, 6, 9] },
            { tag: "type 4 with another firmware", type: 4, subType: 0, sPro: 98, shown: [1, 2, 3, 4, 5, 6] }
        ]
    }

    function test_sectionsByModel(data) {
        runner.window.sPro = data.sPro
        runner.window.swVer = 264345
        try {
            runner.load(page, data.type, data.subType)
            var all = boxes("MSG1").concat(boxes("MSG2"))
            for (var b = 0; b < all.length; ++b)
                verify(!runner.isShown(all[b]), "box " + all[b].number + " shown before its section opens")
            for (var s = 1; s <= sectionTitles.length; ++s) {
                var shown = data.shown.indexOf(s) >= 0
                compare(runner.isShown(header(sectionTitles[s - 1])), shown, sectionTitles[s - 1])
                if (shown)
                    expand(sectionTitles[s - 1])
            }
            // An opened section shows its boxes (those of its own model).
            verify(runner.isShown(box("MSG1", 0)))
            compare(runner.isShown(box("MSG2", 80)), true)
            compare(runner.isShown(box("MSG2", 12)), data.shown.indexOf(7) >= 0)
            compare(runner.isShown(box("MSG2", 1)), data.shown.indexOf(9) >= 0)
        } finally {
            runner.window.sPro = 0
            runner.window.swVer = 0
        }
    }

    function test_boxesByModel_data() {
        return [
            { tag: "type 3", type: 3, subType: 0, shown: [1, 2, 11, 5, 10, 106, 104, 94, 99], hidden: [],
              battery: "Резервный аккумулятор, В ", impulses1: "Импульсы Вход 1", volts3: "Напряжение Вход 3" },
            { tag: "type 4.0", type: 4, subType: 0, shown: [1, 2, 11], hidden: [5, 10, 106, 104, 94, 99],
              battery: "Резервный аккумулятор, В ", impulses1: "Импульсы DIN", volts3: "Напряжение Вход 3" },
            { tag: "type 4.1", type: 4, subType: 1, shown: [1, 2, 11, 5, 10, 106], hidden: [104, 94, 99],
              battery: "Резервный аккумулятор, В ", impulses1: "Импульсы Вход 1", volts3: "Напряжение 1Wire" },
            { tag: "type 5", type: 5, subType: 0, shown: [], hidden: [1, 2, 11],
              battery: "Встроенный аккумулятор", impulses1: "Импульсы Вход 1", volts3: "Напряжение Вход 3" }
        ]
    }

    function test_boxesByModel(data) {
        runner.load(page, data.type, data.subType)
        for (var s = 0; s < 3; ++s) {
            if (runner.isShown(header(sectionTitles[s])))
                expand(sectionTitles[s])
        }
        for (var i = 0; i < data.shown.length; ++i)
            verify(runner.isShown(box("MSG1", data.shown[i])), "bit " + data.shown[i] + " hidden")
        for (var j = 0; j < data.hidden.length; ++j)
            verify(!runner.isShown(box("MSG1", data.hidden[j])), "bit " + data.hidden[j] + " shown")
        compare(box("MSG1", 3).text, data.battery)
        compare(box("MSG1", 8).text, data.impulses1)
        compare(box("MSG1", 104).text, data.volts3)
    }

    function test_clickTicksOneMoreBit() {
        runner.load(page, 3)
        runner.set("MSG1", mask({ 0: "f", 1: "8" }))
        expand("Сообщения акселерометра")
        runner.clearRecords()
        mouseClick(box("MSG1", 110))
        verify(box("MSG1", 110).checked)
        compare(runner.window.reports, ["MSG1=" + mask({ 0: "f", 1: "8", 13: "40" })])
    }

    function test_englishTexts_data() {
        return [{ tag: "type 3", type: 3 }, { tag: "type 4", type: 4 }, { tag: "type 5", type: 5 }]
    }

    function test_englishTexts(data) {
        verify(translations.load("English"))
        runner.window.sPro = 99
        runner.window.swVer = 264345
        try {
            runner.load(page, data.type)
            compare(runner.cyrillicTexts(), [])
            compare(box("MSG2", 12).text, "Frame S")
            compare(box("MSG1", 8).text, data.type === 4 ? "Impulses DIN" : "Impulses Input 1")
        } finally {
            runner.window.sPro = 0
            runner.window.swVer = 0
            translations.load("")
        }
    }
}
