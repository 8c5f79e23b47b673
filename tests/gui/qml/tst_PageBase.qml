import QtQuick 2.7
import QtTest 1.2
import "qrc:/QML/Gui/Qml/Components"

// The page skeleton: a page declares its rows and they stand in one column
// under the header, scrolling when the column is taller than the page.
Item {
    id: scene
    width: 460
    height: 300

    Item {
        id: mainWindow
        property var reports: []
        function commandParamsChanged(name) {
            reports.push(name)
        }
    }

    FontLoader {
        id: localFont
        source: "qrc:/fonts/Gui/Qml/Fonts/PTSans-Regular.ttf"
    }

    Component {
        id: pageComponent
        PageBase {
            property alias first: first
            property alias second: second
            headerText: "Заголовок"
            Rectangle { id: first; width: 50; height: 40 }
            ListModel { id: notAnItem }
            Rectangle { id: second; width: 50; height: 40 }
        }
    }

    // Rows of every kind far enough down to be out of sight, each with a
    // label that makes the row taller than its control: beside a spin box
    // on three lines, above a combo box, and above another combo box on so
    // many lines that the row is taller than the area; then a combo box
    // whose option's lines make the box itself taller than the area.
    Component {
        id: rowsComponent
        PageBase {
            property alias firstRow: firstRow
            property alias spinRow: spinRow
            property alias comboRow: comboRow
            property alias tallRow: tallRow
            property alias hugeRow: hugeRow
            property alias check: check
            headerText: "Заголовок"

            SpinBoxCustomTextRight { id: firstRow; objectName: "SFST"; label: "Первая\nстрока\nстраницы" }
            Item { width: 10; height: 400 }
            SpinBoxCustomTextRight {
                id: spinRow
                objectName: "SSPR"
                label: "Интервал передачи\nв активном режиме\nв секундах"
            }
            ComboBoxCustomTextUp {
                id: comboRow
                objectName: "SMSD"
                label: "Тип протокола"
                modelsList: [{ model: "Выключен", value: "0" }, { model: "EGTS", value: "1" }]
            }
            Item { width: 10; height: 300 }
            ComboBoxCustomTextUp {
                id: tallRow
                objectName: "SRMN"
                label: new Array(31).join("строка\n") + "строка"
                modelsList: [{ model: "Выключен", value: "0" }, { model: "EGTS", value: "1" }]
            }
            Item { width: 10; height: 300 }
            ComboBoxCustomTextUp {
                id: hugeRow
                objectName: "SMOD"
                label: "Режим"
                modelsList: [{ model: new Array(25).join("режим\n") + "режим", value: "0" }]
            }
            Item { width: 10; height: 300 }
            CheckBoxCustom { id: check; objectName: "SCHK"; text: "Включить" }
            Item { width: 10; height: 400 }
        }
    }

    TextInput {
        id: outsideField
        x: 400
        y: 0
        width: 50
        height: 20
    }

    TestCase {
        name: "PageBase"
        when: windowShown

        function init() {
            mainWindow.reports = []
        }

        function test_rowsStandInOrderBelowTheHeader() {
            var page = createTemporaryObject(pageComponent, scene)
            verify(page)
            var first = page.first.mapToItem(page, 0, 0)
            var second = page.second.mapToItem(page, 0, 0)
            compare(first.y, page.topMargin)
            compare(second.y, first.y + 40 + page.spacing)
            compare(first.x, second.x)
        }

        function test_scrollsOnlyWhenTaller() {
            var page = createTemporaryObject(pageComponent, scene)
            verify(page.flickable.contentHeight <= page.flickable.height)
            verify(!page.scrollBar.visible)
            page.second.height = 1000
            tryVerify(function () { return page.flickable.contentHeight > page.flickable.height })
            verify(page.scrollBar.visible)
        }

        // A row's control, as a page's row holds it, and the row itself.
        function controlOf(page, name) {
            if (name === "check")
                return page.check
            if (name === "combo")
                return page.comboRow.children[1]
            if (name === "tall")
                return page.tallRow.children[1]
            if (name === "huge")
                return page.hugeRow.children[1]
            if (name === "first")
                return page.firstRow.children[0]
            return page.spinRow.children[0]
        }

        function rowOf(page, name) {
            return { check: page.check, combo: page.comboRow, tall: page.tallRow, huge: page.hugeRow,
                     first: page.firstRow, spin: page.spinRow }[name]
        }

        // Top and bottom of an item in the scrolling area as it shows now.
        function inArea(page, item) {
            var top = item.mapToItem(page.flickable, 0, 0).y
            return { top: top, bottom: top + item.height }
        }

        function whole(page, item) {
            var at = inArea(page, item)
            return at.top >= 0 && at.bottom <= page.flickable.height
        }

        // Where the page stands before: the row out of sight below or
        // above, cut at an edge, just inside an edge's margin, or whole.
        function placeRow(page, row, placement) {
            var flick = page.flickable
            var top = row.mapToItem(flick.contentItem, 0, 0).y
            var bottom = top + row.height
            var at = {
                below: top - flick.height - 50,
                above: bottom + 50,
                "cut at the bottom": bottom - flick.height - 10,
                "cut at the top": top + 10,
                "in the bottom margin": bottom - flick.height + 3,
                "in the top margin": top - 3,
                whole: top - 50,
            }[placement]
            verify(at !== undefined, placement)
            flick.contentY = Math.max(0, at)
        }

        // edge: which edge of the area the control or its row comes to,
        // the margin of 6 inside it; "none" when the page stays.
        function test_bringIntoView_data() {
            return [
                { tag: "spin box below", control: "spin", from: "below", shown: "row", edge: "bottom" },
                { tag: "spin box above", control: "spin", from: "above", shown: "row", edge: "top" },
                { tag: "spin box cut at the bottom", control: "spin", from: "cut at the bottom", shown: "row",
                  edge: "bottom" },
                { tag: "spin box cut at the top", control: "spin", from: "cut at the top", shown: "row",
                  edge: "top" },
                { tag: "spin box in the bottom margin", control: "spin", from: "in the bottom margin", shown: "row",
                  edge: "bottom" },
                { tag: "spin box in the top margin", control: "spin", from: "in the top margin", shown: "row",
                  edge: "top" },
                { tag: "spin box whole", control: "spin", from: "whole", shown: "row", edge: "none" },
                { tag: "combo box below, its label above it", control: "combo", from: "below", shown: "row",
                  edge: "bottom" },
                { tag: "combo box above, its label above it", control: "combo", from: "above", shown: "row",
                  edge: "top" },
                { tag: "combo box whole", control: "combo", from: "whole", shown: "row", edge: "none" },
                { tag: "row taller than the area, below", control: "tall", from: "below", shown: "control",
                  edge: "bottom" },
                { tag: "row taller than the area, above", control: "tall", from: "above", shown: "control",
                  edge: "top" },
                // Its top shown, where its text starts.
                { tag: "box taller than the area, below", control: "huge", from: "below", shown: "control",
                  edge: "top" },
                { tag: "box taller than the area, above", control: "huge", from: "above", shown: "control",
                  edge: "top" },
                { tag: "check box below", control: "check", from: "below", shown: "row", edge: "bottom" },
                { tag: "check box cut at the top", control: "check", from: "cut at the top", shown: "row",
                  edge: "top" },
                { tag: "first row from further down", control: "first", from: "above", shown: "row", edge: "top" },
            ]
        }

        function test_bringIntoView(data) {
            var page = createTemporaryObject(rowsComponent, scene)
            var flick = page.flickable
            var control = controlOf(page, data.control)
            var row = rowOf(page, data.control)
            var shown = data.shown === "row" ? row : control
            // The rows are what the cases are about.
            verify(row.height > control.height || row === control)
            compare(row.height > flick.height - 12, data.control === "tall" || data.control === "huge")
            var fits = shown.height <= flick.height - 12
            compare(fits, data.control !== "huge")

            placeRow(page, row, data.from)
            var start = flick.contentY
            page.bringIntoView(control)
            var at = inArea(page, shown)
            if (data.edge === "none")
                compare(flick.contentY, start)
            else if (data.edge === "top")
                compare(at.top, 6)
            else
                compare(at.bottom, flick.height - 6)
            if (fits) {
                verify(whole(page, control))
                verify(whole(page, shown), "shown from %1 to %2 in %3".arg(at.top).arg(at.bottom).arg(flick.height))
            }
            tryVerify(function () { return !flick.moving })
            compare(mainWindow.reports, [])
        }

        // The control that takes the keyboard comes into view, however it
        // took it; one outside the page leaves the page where it is.
        function test_focusBringsIntoView_data() {
            return [
                { tag: "spin box", control: "spin", by: "code", from: "below", moves: true },
                { tag: "spin box above", control: "spin", by: "code", from: "above", moves: true },
                { tag: "combo box", control: "combo", by: "code", from: "below", moves: true },
                { tag: "check box", control: "check", by: "code", from: "below", moves: true },
                { tag: "spin box by Tab", control: "spin", by: "tab", from: "below", moves: true },
                { tag: "spin box already whole", control: "spin", by: "code", from: "whole", moves: false },
                { tag: "a field outside the page", control: "spin", by: "outside", from: "below", moves: false },
            ]
        }

        function test_focusBringsIntoView(data) {
            var page = createTemporaryObject(rowsComponent, scene)
            var flick = page.flickable
            var control = controlOf(page, data.control)
            var row = rowOf(page, data.control)
            if (data.by === "tab") {
                // The first row's box, at the top, then Tab to the next box.
                controlOf(page, "first").forceActiveFocus()
                compare(flick.contentY, 0)
            }
            placeRow(page, row, data.from)
            var start = flick.contentY
            if (data.by === "tab")
                keyClick(Qt.Key_Tab)
            else if (data.by === "outside")
                outsideField.forceActiveFocus()
            else
                control.forceActiveFocus()
            verify(data.by === "outside" ? outsideField.activeFocus : control.activeFocus)
            if (data.moves) {
                verify(flick.contentY !== start)
                verify(whole(page, row), "row from %1 to %2".arg(inArea(page, row).top).arg(inArea(page, row).bottom))
            } else {
                compare(flick.contentY, start)
            }
            compare(mainWindow.reports, [])
        }

        // A control pressed at the area's edge takes the keyboard at once,
        // and comes whole into view only once the press is over: moved from
        // under the pointer earlier, it would miss its click.
        function test_pressWaitsForRelease_data() {
            return [
                { tag: "check box cut at the bottom", control: "check", from: "cut at the bottom", toggles: true },
                { tag: "check box cut at the top", control: "check", from: "cut at the top", toggles: true },
                { tag: "spin box cut at the bottom", control: "spin", from: "cut at the bottom", toggles: false },
            ]
        }

        function test_pressWaitsForRelease(data) {
            var page = createTemporaryObject(rowsComponent, scene)
            var flick = page.flickable
            var control = controlOf(page, data.control)
            var row = rowOf(page, data.control)
            // 12 pixels of the control in sight, pressed in their middle.
            var top = control.mapToItem(flick.contentItem, 0, 0).y
            if (data.from === "cut at the top")
                flick.contentY = top + control.height - 12
            else
                flick.contentY = top - flick.height + 12
            var start = flick.contentY
            verify(!whole(page, control))
            var y = data.from === "cut at the top" ? 6 : flick.height - 6
            var point = flick.mapToItem(scene, 8, y)

            mousePress(scene, point.x, point.y)
            verify(control.activeFocus)
            waitForRendering(page)
            compare(flick.contentY, start)
            mouseRelease(scene, point.x, point.y)
            tryVerify(function () { return whole(page, row) })
            verify(control.activeFocus)
            if (data.toggles) {
                verify(page.check.checked)
                compare(mainWindow.reports, ["SCHK"])
            } else {
                compare(mainWindow.reports, [])
            }
        }
    }
}
