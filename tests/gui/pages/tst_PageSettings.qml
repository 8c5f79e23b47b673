import QtQuick 2.7

// The settings panel through the page runner: the bridge fills it from the
// stored device settings and reads it back when it is applied.
PageTestCase {
    name: "PageSettings"
    page: "PageSettings"
    rows: [
        { tag: "id and password shown, mode kept as chosen", type: 0, command: "Settings",
          params: "1,123456,1234", get: "0,123456,1234", unreported: ["Settings"] },
        { tag: "texts as they come", type: 4, command: "Settings",
          params: ["2", "000042", "12 34"], get: "0,000042,12 34" }
    ]

    function test_shownModeFollowsTheWindow() {
        runner.load(page, 0)
        runner.window.workMode = 2
        runner.page.visible = false
        runner.page.visible = true
        runner.set("Settings", "0,5,6")
        compare(runner.get("Settings"), "2,5,6")
    }
}
