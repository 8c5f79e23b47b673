import QtQuick 2.7
import QtTest 1.2

// With the English translation the settings pages show no Russian: every
// label, title and option they mark has its entry. The input names come from
// the window, which translates them itself (and keeps the start/stop text).
TestCase {
    id: test

    name: "PagesInEnglish"
    when: windowShown
    visible: true
    width: runner.width
    height: runner.height

    PageRunner {
        id: runner
    }

    function test_noRussianLeft_data() {
        var pages = ["PageConnetion", "PageSim", "PageTrack", "PageRoaming", "PageWorkMode"]
        var models = [[3, 0], [4, 0], [4, 1], [5, 0]]
        var rows = []
        for (var p = 0; p < pages.length; ++p) {
            for (var m = 0; m < models.length; ++m)
                rows.push({ tag: pages[p] + " type " + models[m][0] + "." + models[m][1], page: pages[p],
                            type: models[m][0], subType: models[m][1] })
        }
        return rows
    }

    // Option texts live in the lists, not in items, until a list is opened.
    function optionTexts(item) {
        var found = []
        var visit = function (it) {
            var list = it.modelsList
            if (list && list.length !== undefined) {
                for (var i = 0; i < list.length; ++i)
                    found.push(list[i].model)
            }
            var kids = it.children || []
            for (var k = 0; k < kids.length; ++k)
                visit(kids[k])
        }
        visit(item)
        return found
    }

    function test_noRussianLeft(data) {
        verify(translations.load("English"))
        var page = runner.load(data.page, data.type, data.subType)
        verify(page.headerText.length > 0)
        var window = runner.window
        var fromWindow = [window.nameIn1, window.nameIn2, window.nameIn3, window.nameStartStop]
        var russian = runner.cyrillicTexts().concat(optionTexts(page).filter(function (text) {
            return /[\u0400-\u04FF]/.test(text)
        })).filter(function (text) {
            return fromWindow.indexOf(text) < 0
        })
        compare(russian, [])
    }

    function cleanup() {
        runner.unload()
        translations.load("")
    }
}
