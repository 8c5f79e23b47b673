import QtQuick 2.7
import QtTest 1.2

// The table-driven test of one page. A page's test file sets `page` and
// `rows`; each row loads the page for its model, hands set<CMD> its
// parameters and checks get<CMD> and what the page reported:
//
//   { tag: "SSPR clamped", type: 4, subType: 0, fwVer: 0,
//     before: [["SMSD", "a,1,BRX"]],      // set first, in order (optional)
//     command: "SSPR", params: "20000,1,2",  // a text is split at ","
//     get: "10080,1,2",                     // expected get<CMD>() (optional)
//     reports: { "SSPR": "10080,1,2" },      // last report of each (optional)
//     unreported: ["SASD"] }                // never reported (optional)
//
// Reports are recorded from the moment `before` has been set. Rows of one
// kind belong in the same table; checks that need the mouse, visibility or
// a second step go into test functions of the page's own file, which can use
// `runner` (PageRunner.qml) the same way. A page's few cases through the
// real window, bridge and controller with an emulated tracker go into a C++
// test on tests/gui/CWindowRig.h (quorvilen_add_window_test).
TestCase {
    id: testCase

    property string page
    property var rows: []
    property alias runner: pageRunner

    when: windowShown
    // A test case is invisible by itself; the page must be shown for its
    // visibility handlers and bindings to run as in the window.
    visible: true
    width: pageRunner.width
    height: pageRunner.height

    PageRunner {
        id: pageRunner
    }

    function loadRow(row) {
        runner.load(page, row.type, row.subType, row.fwVer)
        var before = row.before || []
        for (var i = 0; i < before.length; ++i)
            runner.set(before[i][0], before[i][1])
        runner.clearRecords()
    }

    function test_rows_data() {
        return rows
    }

    function test_rows(row) {
        // A row without an expectation would pass whatever the page did.
        verify(row.get !== undefined || Object.keys(row.reports || {}).length > 0
               || (row.unreported || []).length > 0,
               row.tag + " expects nothing: give it get, reports or unreported")
        loadRow(row)
        runner.set(row.command, row.params)
        if (row.get !== undefined)
            compare(runner.get(row.command), row.get, "get" + row.command)
        var reports = row.reports || {}
        for (var command in reports) {
            verify(runner.wasReported(command), command + " was not reported: " + runner.window.reports)
            compare(runner.lastReport(command), reports[command], "last report of " + command)
        }
        var unreported = row.unreported || []
        for (var i = 0; i < unreported.length; ++i)
            verify(!runner.wasReported(unreported[i]), unreported[i] + " was reported: " + runner.window.reports)
    }

    function cleanup() {
        runner.unload()
    }
}
