import QtQuick 2.7
import QtTest 1.2

// The peripheral page: every command through its section, the factory values
// of both models, and the Bluetooth module that follows the sensor addresses.
PageTestCase {
    name: "PagePeriph"
    page: "PagePeriph"
    rows: [
        // Factory profiles, each shown over values that differ from it, so a
        // value that does not arrive shows in get.
        { tag: "type 3 factory BTCF", type: 3, before: [["BTCF", "1"]], command: "BTCF", params: "0",
          get: "0", reports: { "BTCF": "0" } },
        { tag: "type 3 factory DINP", type: 3, before: [["DINP", "NEG,NEG,NEG"]], command: "DINP",
          params: "POS,POS,POS", get: "POS,POS,POS", reports: { "DINP": "POS,POS,POS" } },
        { tag: "type 3 factory LSID", type: 3, before: [["LSID", "9,8,7,6"]], command: "LSID",
          params: "1,2,3,4", get: "1,2,3,4", reports: { "LSID": "1,2,3,4", "BTCF": "0" } },
        { tag: "type 3 factory S232", type: 3, before: [["S232", "NMEA"]], command: "S232", params: "LLS",
          get: "LLS", reports: { "S232": "LLS" } },
        { tag: "type 3 factory S485", type: 3, before: [["S485", "NMEA"]], command: "S485", params: "LLS",
          get: "LLS", reports: { "S485": "LLS" } },
        { tag: "type 3 factory SFUL", type: 3, before: [["SFUL", "1,2,3,4,5,6,7"]], command: "SFUL",
          params: "10,10,10,0,0,0,0", get: "10,10,10,0,0,0,0", reports: { "SFUL": "10,10,10,0,0,0,0" } },
        { tag: "type 3 factory SPWR", type: 3, before: [["SPWR", "USR,3"]], command: "SPWR", params: "12,0",
          get: "12,0", reports: { "SPWR": "12,0" } },
        { tag: "type 3 factory SREL", type: 3, before: [["SREL", "OVSP,303"]], command: "SREL", params: "OFF,0",
          get: "OFF,0", reports: { "SREL": "OFF,0" } },
        { tag: "type 3 factory SREL2", type: 3, before: [["SREL2", "ON,07"]], command: "SREL2", params: "OFF,0",
          get: "OFF,0", reports: { "SREL2": "OFF,0" } },
        { tag: "type 3 factory SUPWR", type: 3, before: [["SUPWR", "100,200"]], command: "SUPWR", params: "0,0",
          get: "0,0", reports: { "SUPWR": "0,0" } },
        { tag: "type 4 factory BTCF", type: 4, before: [["BTCF", "1"]], command: "BTCF", params: "0",
          get: "0", reports: { "BTCF": "0" } },
        { tag: "type 4 factory DINP leaves input 3", type: 4, before: [["DINP", "NEG,NEG,NEG"]], command: "DINP",
          params: "POS,POS", get: "POS,POS,NEG", reports: { "DINP": "POS,POS,NEG" } },
        { tag: "type 4 factory LSID", type: 4, before: [["LSID", "9,8,7,6"]], command: "LSID",
          params: "1,2,3,4", get: "1,2,3,4", reports: { "LSID": "1,2,3,4", "BTCF": "0" } },
        { tag: "type 4 factory S485", type: 4, before: [["S485", "NMEA"]], command: "S485", params: "LLS",
          get: "LLS", reports: { "S485": "LLS" } },
        { tag: "type 4 factory SFUL", type: 4, before: [["SFUL", "1,2,3,4,5,6,7"]], command: "SFUL",
          params: "10,10,10,0,0,0,0,", get: "10,10,10,0,0,0,0", reports: { "SFUL": "10,10,10,0,0,0,0" } },
        { tag: "type 4 factory SPWR", type: 4, before: [["SPWR", "24,2"]], command: "SPWR", params: "12,0,",
          get: "12,0", reports: { "SPWR": "12,0" } },
        { tag: "type 4 factory SREL", type: 4, before: [["SREL", "ON,0"]], command: "SREL", params: "OFF,0",
          get: "OFF,0", reports: { "SREL": "OFF,0" } },
        { tag: "type 4 factory SREL2", type: 4, before: [["SREL2", "ON,0"]], command: "SREL2", params: "OFF,0",
          get: "OFF,0", reports: { "SREL2": "OFF,0" } },
        { tag: "type 4 factory SUPWR", type: 4, before: [["SUPWR", "7,8"]], command: "SUPWR", params: "0,0,",
          get: "0,0", reports: { "SUPWR": "0,0" } },

        // Drivers and values the lists lack.
        { tag: "S232 Can-Log on type 3", type: 3, command: "S232", params: "CANLOGBIN", get: "CANLOGBIN" },
        { tag: "unknown driver kept", type: 4, command: "S485", params: "CANLOGTXT", get: "CANLOGTXT",
          reports: { "S485": "CANLOGTXT" } },
        { tag: "no driver sent leaves it", type: 3, before: [["S485", "NMEA"]], command: "S485", params: [],
          get: "NMEA", unreported: ["S485"] },

        // Ranges are the spin boxes'.
        { tag: "SFUL clamped to each range", type: 3, command: "SFUL", params: "301,1000,-4,3661,3660,2501,2500",
          get: "300,300,0,3660,3660,2500,2500" },
        { tag: "SFUL not a number leaves it", type: 3, before: [["SFUL", "1,2,3,4,5,6,7"]], command: "SFUL",
          params: "x,20,,40", get: "1,20,3,40,5,6,7" },
        { tag: "SUPWR clamped", type: 4, command: "SUPWR", params: "3601,3600", get: "3600,3600" },
        { tag: "SPWR by hand", type: 3, command: "SPWR", params: "USR,3", get: "USR,3", reports: { "SPWR": "USR,3" } },

        // Outputs: the pattern goes out only with the speed warning.
        { tag: "SREL speed warning", type: 3, command: "SREL", params: "OVSP,303", get: "OVSP,303",
          reports: { "SREL": "OVSP,303" } },
        { tag: "SREL pattern dropped when on", type: 3, command: "SREL", params: "ON,303", get: "ON,0" },
        { tag: "SREL unknown pattern kept", type: 4, command: "SREL", params: "OVSP,abc", get: "OVSP,abc" },
        { tag: "SREL unknown mode kept", type: 4, command: "SREL", params: "BLINK,303", get: "BLINK,0" },
        { tag: "SREL OFF with a pattern that matches none", type: 4, command: "SREL", params: "OFF,abc", get: "OFF,0" },
        { tag: "SREL2 hidden on type 4.0 kept", type: 4, subType: 0, command: "SREL2", params: "OVSP,3E0F83E0",
          get: "OVSP,3E0F83E0", reports: { "SREL2": "OVSP,3E0F83E0" } },
        { tag: "DINP hidden inputs on type 4.0 kept", type: 4, subType: 0, command: "DINP", params: "NEG,NEG,NEG",
          get: "NEG,NEG,NEG", reports: { "DINP": "NEG,NEG,NEG" } },

        { tag: "ENGC", type: 3, command: "ENGC", params: "2,6", get: "2,6", reports: { "ENGC": "2,6" } },
        { tag: "SDCF", type: 3, command: "SDCF", params: "3", get: "3", reports: { "SDCF": "3" } },
        { tag: "BTCF on", type: 4, command: "BTCF", params: "1", get: "1", reports: { "BTCF": "1" } },

        // The Bluetooth module follows the addresses as they are read.
        { tag: "BLE address switches Bluetooth on", type: 3, command: "LSID", params: "T1,,,",
          get: "T1,,,", reports: { "LSID": "T1,,,", "BTCF": "1" } },
        { tag: "BLE letter T", type: 4, before: [["BTCF", "0"]], command: "LSID", params: "T1,,,",
          reports: { "BTCF": "1" } },
        { tag: "BLE letter E", type: 4, before: [["BTCF", "0"]], command: "LSID", params: "E1,,,",
          reports: { "BTCF": "1" } },
        { tag: "BLE letter A", type: 4, before: [["BTCF", "0"]], command: "LSID", params: "A1,,,",
          reports: { "BTCF": "1" } },
        { tag: "BLE letter M", type: 4, before: [["BTCF", "0"]], command: "LSID", params: "M1,,,",
          reports: { "BTCF": "1" } },
        { tag: "BLE letter R", type: 4, before: [["BTCF", "0"]], command: "LSID", params: "R1,,,",
          reports: { "BTCF": "1" } },
        { tag: "BLE letter I", type: 4, before: [["BTCF", "0"]], command: "LSID", params: "I1,,,",
          reports: { "BTCF": "1" } },
        { tag: "BLE letter L", type: 4, before: [["BTCF", "0"]], command: "LSID", params: "L1,,,",
          reports: { "BTCF": "1" } },
        { tag: "lower case is no BLE sensor", type: 3, before: [["BTCF", "1"]], command: "LSID",
          params: "t1,e2,,", reports: { "BTCF": "0" } },
        { tag: "reading wired sensors after BTCF on", type: 3, before: [["BTCF", "1"]], command: "LSID",
          params: "1,2,3,4", get: "1,2,3,4", reports: { "BTCF": "0" } },
        { tag: "an unchanged address reports nothing", type: 3, before: [["LSID", "T1,,,"]], command: "LSID",
          params: "T1,,,", unreported: ["LSID", "BTCF"] }
    ]

    function lsidFields() {
        var found = []
        var driver = runner.find("S485").parent
        var collect = function (item) {
            if (item.objectName === "LSID" && item.selectByMouse !== undefined)
                found.push(item)
            var kids = item.children || []
            for (var i = 0; i < kids.length; ++i)
                collect(kids[i])
        }
        collect(driver)
        return found
    }

    function header(text) {
        return runner.find("", runner.page, function (item) {
            return item.visibleEx !== undefined && item.text === text
        })
    }

    function expand(text) {
        var found = header(text)
        verify(found, "no header " + text)
        // The label, right of the bar and the sign.
        mouseClick(found.children[2])
        verify(found.visibleEx, text + " did not open")
    }

    function valuesOf(combo) {
        var values = []
        for (var i = 0; i < combo.modelsList.length; ++i)
            values.push(combo.modelsList[i].value)
        return values
    }

    function test_typedAddressesDriveBluetooth() {
        runner.load(page, 3)
        expand("Датчики RS-485 и Bluetooth")
        var fields = lsidFields()
        compare(fields.length, 4, "the RS-485 place has four address fields")
        fields[0].forceActiveFocus()
        keyClick("T")
        keyClick("1")
        compare(runner.get("LSID"), "T1,,,")
        compare(runner.lastReport("BTCF"), "1")
        compare(runner.get("BTCF"), "1")

        fields[0].selectAll()
        keyClick(Qt.Key_Delete)
        compare(runner.get("LSID"), ",,,")
        compare(runner.lastReport("BTCF"), "0")

        fields[2].forceActiveFocus()
        keyClick("E")
        keyClick("5")
        fields[0].forceActiveFocus()
        keyClick("T")
        fields[0].selectAll()
        runner.clearRecords()
        keyClick(Qt.Key_Delete)
        compare(runner.lastReport("LSID"), ",,E5,")
        verify(!runner.wasReported("BTCF"), "another BLE address keeps the module: " + runner.window.reports)
        compare(runner.get("BTCF"), "1")
    }

    function test_sectionsByModel_data() {
        return [
            { tag: "type 3", type: 3, shown: ["Датчики RS-485 и Bluetooth", "RS232", "Сглаживание данных",
                  "Датчик зажигания", "Входы/Выходы", "CAN", "SD-Box"], hidden: ["Bluetooth"] },
            { tag: "type 4", type: 4, shown: ["Датчики RS-485 и Bluetooth", "Сглаживание данных",
                  "Датчик зажигания", "Входы/Выходы"], hidden: ["RS232", "Bluetooth", "CAN", "SD-Box"] }
        ]
    }

    function test_sectionsByModel(data) {
        runner.load(page, data.type)
        var controls = ["S485", "LSID", "S232", "SFUL", "SPWR", "SREL", "DINP", "BTCF", "ENGC", "SDCF"]
        for (var c = 0; c < controls.length; ++c) {
            var control = runner.find(controls[c])
            verify(control, "no control " + controls[c])
            verify(!runner.isShown(control), controls[c] + " is shown before its section opens")
        }
        for (var i = 0; i < data.shown.length; ++i)
            verify(runner.isShown(header(data.shown[i])), data.shown[i] + " header hidden")
        for (var j = 0; j < data.hidden.length; ++j)
            verify(!runner.isShown(header(data.hidden[j])), data.hidden[j] + " header shown")
        for (var k = 0; k < data.shown.length; ++k)
            expand(data.shown[k])
        verify(runner.isShown(runner.find("SFUL")))
        verify(runner.isShown(runner.find("SREL")))
        verify(!runner.isShown(runner.find("BTCF")), "the Bluetooth module is never shown")
    }

    function test_driverLists() {
        runner.load(page, 3)
        compare(valuesOf(runner.find("S485")), ["LLS", "NMEA"])
        compare(valuesOf(runner.find("S232")), ["LLS", "NMEA", "CANLOGTXT", "CANLOGBIN"])
        runner.load(page, 4)
        compare(valuesOf(runner.find("S485")), ["LLS", "NMEA"])
    }

    function test_ignitionSourcesByModel_data() {
        return [
            { tag: "type 3", type: 3, values: ["0", "1", "2", "3"], second: "Напряжение входа 1" },
            { tag: "type 4", type: 4, values: ["0", "1", "2"], second: "Напряжение входа DIN" }
        ]
    }

    function test_ignitionSourcesByModel(data) {
        runner.load(page, data.type)
        var source = runner.find("SPWR", runner.page, function (item) {
            return item.label !== undefined && item.label === "Определение зажигания"
        })
        verify(source)
        compare(valuesOf(source), data.values)
        compare(source.modelsList[1].model, data.second)
    }

    function test_addressesOnlyWithSensorDriver() {
        runner.load(page, 3)
        expand("Датчики RS-485 и Bluetooth")
        expand("RS232")
        runner.set("LSID", "1,2,3,4")
        var fields = lsidFields()
        verify(runner.isShown(fields[0]))
        runner.set("S485", "NMEA")
        verify(!runner.isShown(fields[0]), "addresses shown with the NMEA driver")
        compare(runner.get("LSID"), "1,2,3,4")
        // The RS-232 place keeps its fields hidden and empty.
        var rs232Fields = []
        var collect = function (item) {
            if (item.objectName === "LSID" && item.selectByMouse !== undefined)
                rs232Fields.push(item)
            var kids = item.children || []
            for (var i = 0; i < kids.length; ++i)
                collect(kids[i])
        }
        collect(runner.find("S232").parent)
        compare(rs232Fields.length, 4)
        for (var f = 0; f < rs232Fields.length; ++f) {
            verify(!runner.isShown(rs232Fields[f]))
            compare(rs232Fields[f].text, "")
        }
    }

    function test_manualNetworkShowsThresholds() {
        runner.load(page, 3)
        expand("Датчик зажигания")
        var threshold = runner.find("SUPWR")
        runner.set("SUPWR", "1200,1300")
        runner.set("SPWR", "USR,0")
        verify(runner.isShown(threshold))
        runner.set("SPWR", "12,0")
        verify(!runner.isShown(threshold))
        compare(runner.get("SUPWR"), "1200,1300")
    }

    function test_oneWireWarning_data() {
        return [
            { tag: "type 4 input 1-Wire", type: 4, spwr: "12,2", shown: true },
            { tag: "type 4 input DIN", type: 4, spwr: "12,1", shown: false },
            { tag: "type 3 input 2", type: 3, spwr: "12,2", shown: false }
        ]
    }

    function test_oneWireWarning(data) {
        runner.load(page, data.type)
        expand("Датчик зажигания")
        runner.set("SPWR", data.spwr)
        var warning = runner.find("", runner.page, function (item) {
            return typeof item.text === "string" && item.text.indexOf("Запрещается") === 0
        })
        verify(warning)
        compare(runner.isShown(warning), data.shown)
    }

    function test_ioControlsByModel_data() {
        return [
            { tag: "type 3", type: 3, subType: 0, shown: ["SREL2", "DINP 1", "DINP 2"] , hidden: [] },
            { tag: "type 4.0", type: 4, subType: 0, shown: [], hidden: ["SREL2", "DINP 1", "DINP 2"] },
            { tag: "type 4.1", type: 4, subType: 1, shown: ["SREL2", "DINP 1"], hidden: ["DINP 2"] }
        ]
    }

    function test_ioControlsByModel(data) {
        runner.load(page, data.type, data.subType)
        expand("Входы/Выходы")
        var inputs = []
        var collect = function (item) {
            if (item.objectName === "DINP" && item.setCurrentValue !== undefined && item.label !== undefined)
                inputs.push(item)
            var kids = item.children || []
            for (var i = 0; i < kids.length; ++i)
                collect(kids[i])
        }
        collect(runner.page)
        compare(inputs.length, 3)
        var controls = { "SREL2": runner.find("SREL2"), "DINP 1": inputs[1], "DINP 2": inputs[2] }
        verify(runner.isShown(inputs[0]))
        for (var i = 0; i < data.shown.length; ++i)
            verify(runner.isShown(controls[data.shown[i]]), data.shown[i] + " hidden")
        for (var j = 0; j < data.hidden.length; ++j)
            verify(!runner.isShown(controls[data.hidden[j]]), data.hidden[j] + " shown")
    }

    function test_patternOnlyWithSpeedWarning() {
        runner.load(page, 3)
        expand("Входы/Выходы")
        var pattern = runner.find("SREL", runner.page, function (item) {
            return item.label !== undefined && item.label.indexOf("Вариант") === 0
        })
        runner.set("SREL", "OFF,0")
        verify(!runner.isShown(pattern))
        runner.set("SREL", "OVSP,07")
        verify(runner.isShown(pattern))
    }

    function test_englishTexts_data() {
        return [{ tag: "type 3", type: 3 }, { tag: "type 4", type: 4 }]
    }

    // The inputs/outputs, Bluetooth and CAN sections have no English entries
    // and stay Russian; everything else of the page reads in English.
    function test_englishTexts(data) {
        verify(translations.load("English"))
        try {
            runner.load(page, data.type)
            var untranslated = [runner.find("SREL").parent, runner.find("BTCF").parent, runner.find("ENGC").parent]
            var russian = []
            var visit = function (item) {
                if (untranslated.indexOf(item) >= 0)
                    return
                // Only this item's own texts; its children are visited below.
                var own = []
                var names = ["text", "label", "headerText", "placeholder"]
                for (var n = 0; n < names.length; ++n) {
                    if (typeof item[names[n]] === "string" && /[\u0400-\u04FF]/.test(item[names[n]]))
                        own.push(item[names[n]])
                }
                if (item.modelsList) {
                    for (var m = 0; m < item.modelsList.length; ++m) {
                        if (/[\u0400-\u04FF]/.test(item.modelsList[m].model))
                            own.push(item.modelsList[m].model)
                    }
                }
                russian = russian.concat(own)
                var kids = item.children || []
                for (var i = 0; i < kids.length; ++i)
                    visit(kids[i])
            }
            visit(runner.page)
            compare(russian, [])
        } finally {
            translations.load("")
        }
    }
}
