import QtQuick 2.7

// The Bluetooth scanner: the filter the scan starts with, and the list of
// what the tracker reports.
PageTestCase {
    name: "PageBLScan"
    page: "PageBLScan"

    // The filter boxes have no objectName; they are known by their labels.
    function filterBox(label) {
        var visit = function (it) {
            if (it.label === label && typeof it.setCurrentValue === "function")
                return it
            var kids = it.children || []
            for (var i = 0; i < kids.length; ++i) {
                var found = visit(kids[i])
                if (found)
                    return found
            }
            return null
        }
        return visit(runner.page)
    }

    function rows() {
        var model = runner.find("blDeviceList").model
        var out = []
        for (var i = 0; i < model.count; ++i) {
            var row = model.get(i)
            out.push([row.number, row.csq, row.battery].join("|"))
        }
        return out
    }

    // The texts the list shows, row by row.
    function shownRows() {
        var list = runner.find("blDeviceList")
        var out = []
        var kids = list.contentItem.children
        for (var i = 0; i < kids.length; ++i) {
            var cells = kids[i].children
            if (!cells || cells.length !== 3)
                continue
            out.push([cells[0].text, cells[1].text, cells[2].text].join("|"))
        }
        return out
    }

    function test_filter_data() {
        return [
            { tag: "as the page opens", signal: undefined, type: undefined, filter: "-127," },
            { tag: "signal and sensor type", signal: -80, type: "E", filter: "-80,E" },
            { tag: "signal only", signal: -100, type: "", filter: "-100," },
            { tag: "relay at any signal", signal: -127, type: "R", filter: "-127,R" }
        ]
    }

    function test_filter(data) {
        runner.load(page, 4)
        if (data.signal !== undefined)
            filterBox("по уровню сигнала").setCurrentValue(data.signal)
        if (data.type !== undefined)
            filterBox("по типу датчика").setCurrentValue(data.type)
        compare(runner.page.getBluetoothFilter(), data.filter)
    }

    function test_devicesTakeTheFreeRowThenTheirOwn() {
        runner.load(page, 4)
        compare(rows(), ["||"])
        runner.page.appendBluetoothDevice("A1B2C3", "-67", "3.62")
        compare(rows(), ["A1B2C3|-67|3.62"])
        runner.page.appendBluetoothDevice("D4", "-90", "")
        runner.page.appendBluetoothDevice("A1B2C3", "-60", "3.60")
        compare(rows(), ["A1B2C3|-60|3.60", "D4|-90|"])
        tryCompare(this, "shownCount", 2)
        compare(shownRows(), ["A1B2C3|-60 dBm|3.60 В", "D4|-90 dBm|"])

        runner.page.clearBluetoothDevices()
        compare(rows(), [])
        runner.page.appendBluetoothDevice("E5", "", "4.00")
        compare(rows(), ["E5||4.00"])
    }

    property int shownCount: runner.page && runner.find("blDeviceList") ? runner.find("blDeviceList").count : 0

    function test_visibilityIsReported() {
        runner.load(page, 4)
        runner.page.visible = false
        runner.page.visible = true
        compare(runner.window.calls, [["setPageBluetoothScan", false], ["setPageBluetoothScan", true]])
    }
}
