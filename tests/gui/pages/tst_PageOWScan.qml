import QtQuick 2.7

// The 1-Wire page: circuit mode, RFID sending, sensor identifiers and the
// list that the bus scan fills.
PageTestCase {
    name: "PageOWScan"
    page: "PageOWScan"
    rows: [
        { tag: "mode on type 4", type: 4, command: "C1WR", params: "INP2", get: "INP2",
          reports: { "C1WR": "INP2" } },
        { tag: "mode on type 4 sub-type 1", type: 4, subType: 1, command: "C1WR", params: "INP3",
          get: "INP3" },
        { tag: "sub-type 1 keeps a value it does not offer", type: 4, subType: 1, command: "C1WR",
          params: "INP2", get: "INP2" },
        { tag: "factory RFID value clears both flags", type: 4, before: [["IBTN", "KEY,,3"]],
          command: "IBTN", params: "CARD", get: "CARD,,0", reports: { "IBTN": "CARD,,0" } },
        { tag: "both flags", type: 3, command: "IBTN", params: "KEY,,3", get: "KEY,,3" },
        { tag: "second flag only", type: 4, command: "IBTN", params: "KEY,,2", get: "KEY,,2" },
        { tag: "mask read as hexadecimal", type: 4, command: "IBTN", params: "CARD,,A", get: "CARD,,2" },
        { tag: "middle parameter not kept", type: 4, command: "IBTN", params: "KEY,7,1", get: "KEY,,1" },
        { tag: "unreadable mask clears", type: 4, before: [["IBTN", "KEY,,3"]], command: "IBTN",
          params: "KEY,,x1", get: "KEY,,0" },
        { tag: "sensor identifiers as typed", type: 4, command: "TSID",
          params: "28FF01A2,,28ff 03,0", get: "28FF01A2,,28ff 03,0", reports: { "TSID": "28FF01A2,,28ff 03,0" } },
        { tag: "fewer identifiers keep the rest", type: 3, before: [["TSID", "a,b,c,d"]],
          command: "TSID", params: "x", get: "x,b,c,d" }
    ]

    function deviceRows() {
        var list = runner.find("owDeviceList")
        var rows = []
        for (var i = 0; i < list.model.count; ++i)
            rows.push(list.model.get(i).number)
        return rows
    }

    function test_deviceListFilledByTheScan() {
        runner.load(page, 4)
        compare(deviceRows(), [""])
        runner.page.clearOWDevices()
        compare(deviceRows(), [])
        runner.page.appendOWDevice("28FF01")
        runner.page.appendOWDevice("28FF02")
        runner.page.appendOWDevice("28FF01")
        compare(deviceRows(), ["28FF01", "28FF02", "28FF01"])
        runner.page.clearOWDevices()
        compare(deviceRows(), [])
    }

    function test_scanLinkAsksForARescan() {
        runner.load(page, 4)
        var link = runner.find("owScanLink")
        verify(runner.isShown(link))
        compare(link.color, "#008000")
        waitForRendering(runner.page)
        mouseClick(link)
        compare(runner.window.calls, [["signalRescanOwBus"]])
    }

    function test_shownControlsFollowTheMode_data() {
        return [
            { tag: "type 4, 1-Wire", type: 4, mode: "1WIRE", modeShown: true, rest: true },
            { tag: "type 4, universal input", type: 4, mode: "INP2", modeShown: true, rest: false },
            { tag: "type 3, no mode", type: 3, mode: undefined, modeShown: false, rest: true }
        ]
    }

    function test_shownControlsFollowTheMode(data) {
        runner.load(page, data.type)
        runner.set("TSID", "a,b,c,d")
        runner.set("IBTN", "KEY,,3")
        if (data.mode !== undefined)
            runner.set("C1WR", data.mode)
        compare(runner.isShown(runner.find("C1WR")), data.modeShown)
        var names = ["IBTN", "TSID", "owScanLink", "owDeviceList"]
        for (var i = 0; i < names.length; ++i)
            compare(runner.isShown(runner.find(names[i])), data.rest, names[i])
        var box = runner.find("IBTN", undefined, function (it) { return it.number === 1 })
        compare(runner.isShown(box), data.rest, "flag box")
        // Hidden controls keep their values and are still sent.
        compare(runner.get("TSID"), "a,b,c,d")
        compare(runner.get("IBTN"), "KEY,,3")
        compare(runner.get("C1WR"), data.type === 3 ? "1WIRE" : data.mode)
    }

    function test_leavingThePageEndsAScan() {
        runner.load(page, 4)
        runner.page.visible = false
        runner.page.visible = true
        compare(runner.window.calls, [["setPageOWScan", false]])
    }
}
