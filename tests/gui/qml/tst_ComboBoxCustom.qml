import QtQuick 2.7
import QtTest 1.2
import "qrc:/QML/Gui/Qml/Components"

Item {
    id: scene
    width: 600
    height: 400

    // What the components expect of the window.
    Item {
        id: mainWindow
        property var reports: []
        function commandParamsChanged(name) {
            reports.push(name)
        }
    }

    // The window's font: where an option breaks depends on it.
    FontLoader {
        id: localFont
        source: "qrc:/fonts/Gui/Qml/Fonts/PTSans-Regular.ttf"
    }

    property var options: [
        { model: "Выключен", value: "Off" },
        { model: "Brennix", value: "BRX" },
        { model: "EGTS", value: "EGTS" },
        { model: "Brennix again", value: "BRX" },
        { model: "Wialon", value: { server: "10.0.0.1", port: "21289", type: "BRX" } },
    ]

    Component {
        id: comboComponent
        ComboBoxCustom {
            objectName: "SASD"
            modelsList: scene.options
        }
    }

    Component {
        id: rightComponent
        ComboBoxCustomTextRight {
            objectName: "SRMN"
            label: "Разрешение"
            modelsList: scene.options
        }
    }

    Component {
        id: upComponent
        ComboBoxCustomTextUp {
            objectName: "SMSD"
            label: "Тип протокола"
            modelsList: scene.options
        }
    }

    Component {
        id: greyComponent
        ComboBoxCustomTextUpGrey {
            objectName: "SMSD"
            label: "Система"
            modelsList: scene.options
        }
    }

    // A box in a row in a section, over an area that would take every
    // press and turn that reached it.
    Component {
        id: sectionComponent
        Item {
            property alias beneath: beneath
            property alias section: section
            property alias row: row
            property alias combo: sectionCombo

            width: 600
            height: 400

            MouseArea {
                id: beneath
                property int presses: 0
                property int turns: 0
                anchors.fill: parent
                onPressed: ++presses
                onWheel: ++turns
            }

            Item {
                id: section
                x: 20
                y: 20
                width: 300
                height: 200

                Column {
                    id: row
                    ComboBoxCustom {
                        id: sectionCombo
                        objectName: "SASD"
                        modelsList: scene.options
                    }
                }
            }
        }
    }

    // A page whose box stands below the page's area until the page moves.
    Component {
        id: pageComponent
        PageBase {
            property alias row: pageRow
            headerText: "Заголовок"

            Item { width: 10; height: 500 }
            ComboBoxCustomTextUp {
                id: pageRow
                objectName: "SMSD"
                label: "Тип протокола"
                modelsList: scene.options
            }
            Item { width: 10; height: 600 }
        }
    }

    TestCase {
        name: "ComboBoxCustom"
        when: windowShown

        property var picked: []

        function init() {
            mainWindow.reports = []
            picked = []
        }

        function innerBox(combo) {
            for (var i = 0; i < combo.children.length; ++i) {
                if (combo.children[i].hasOwnProperty("popup"))
                    return combo.children[i]
            }
            return null
        }

        function test_completionTakesTheShownEntry() {
            var combo = createTemporaryObject(comboComponent, scene)
            compare(combo.currentIndex, 0)
            compare(combo.currentValue, "Off")
            compare(combo.displayText, "Выключен")
            compare(combo.width, 200)
            compare(combo.height, 30)
            compare(mainWindow.reports, [])
        }

        function test_setCurrentValue_data() {
            return [
                { tag: "text", value: "EGTS", fallback: undefined, index: 2, held: "EGTS" },
                { tag: "first of two equal", value: "BRX", fallback: undefined, index: 1, held: "BRX" },
                { tag: "preset", value: { server: "10.0.0.1", port: "21289", type: "BRX" }, fallback: undefined,
                  index: 4, held: { server: "10.0.0.1", port: "21289", type: "BRX" } },
                { tag: "no match, fallback", value: "XYZ", fallback: 4, index: 4,
                  held: { server: "10.0.0.1", port: "21289", type: "BRX" } },
                { tag: "no match, fallback 0", value: "XYZ", fallback: 0, index: 0, held: "Off" },
                { tag: "no match", value: "XYZ", fallback: undefined, index: -1, held: "XYZ" },
                { tag: "missing field", value: undefined, fallback: undefined, index: -1, held: "" },
                { tag: "empty text", value: "", fallback: undefined, index: -1, held: "" },
                { tag: "number is not its text", value: 1, fallback: undefined, index: -1, held: 1 },
                { tag: "fallback out of range", value: "XYZ", fallback: 9, index: -1, held: "XYZ" },
            ]
        }

        function test_setCurrentValue(data) {
            var combo = createTemporaryObject(comboComponent, scene)
            combo.currentIndex = 2
            combo.callback = function (value) { picked.push(value) }
            combo.setCurrentValue(data.value, data.fallback)
            compare(combo.currentIndex, data.index)
            compare(combo.currentValue, data.held)
            // Reported whether or not a callback is set; the callback is for picks.
            compare(mainWindow.reports, ["SASD"])
            compare(picked, [])
        }

        function test_pickWithoutCallbackReports() {
            var combo = createTemporaryObject(comboComponent, scene)
            var box = innerBox(combo)
            verify(box)
            box.forceActiveFocus()
            keyClick(Qt.Key_Down)
            compare(combo.currentIndex, 1)
            compare(combo.currentValue, "BRX")
            compare(mainWindow.reports, ["SASD"])
        }

        function test_pickWithCallbackOnlyCallsIt() {
            var combo = createTemporaryObject(comboComponent, scene)
            combo.callback = function (value) { picked.push(value) }
            var box = innerBox(combo)
            box.forceActiveFocus()
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            compare(picked, ["BRX", "EGTS"])
            compare(combo.currentValue, "EGTS")
            compare(mainWindow.reports, [])
        }

        // Options written on several lines keep their line breaks when shown.
        function test_shownOptionKeepsItsLines() {
            var combo = createTemporaryObject(comboComponent, scene)
            combo.height = 70
            combo.modelsList = [{ model: "Продолжать работать\nв активном режиме", value: "0" }]
            var shown = innerBox(combo).contentItem
            compare(shown.text, "Продолжать работать\nв активном режиме")
            compare(shown.lineCount, 2)
        }

        // The closed box shows the chosen option whole: clear of the arrows,
        // on as many lines as it needs, inside the box. The box keeps its
        // height for options of one line and otherwise holds the tallest
        // option's lines, whichever option is chosen.
        function test_chosenOptionShownWhole_data() {
            return [
                { tag: "one line", options: ["Выключен", "EGTS"], lines: 1 },
                // Room for it on one line only in reach of the arrows.
                { tag: "a little too long for one line", options: ["Выключен", "Датчик температуры, влажности"],
                  lines: 2 },
                { tag: "too long for one line",
                  options: ["Выключен", "СМС и сообщение на сервер, затем снова на сервер"], lines: 2 },
                { tag: "written on several lines",
                  options: ["Выключен", "Переходить в режим\nэнергосбережения с учетом\nданных от датчика движения"],
                  lines: 3 },
            ]
        }

        function test_chosenOptionShownWhole(data) {
            tryCompare(localFont, "status", FontLoader.Ready)
            var combo = createTemporaryObject(comboComponent, scene)
            var list = []
            for (var i = 0; i < data.options.length; ++i)
                list.push({ model: data.options[i], value: String(i) })
            combo.modelsList = list
            var box = innerBox(combo)
            var shown = box.contentItem
            // The arrows are the style's picture, drawn where the style drew
            // them.
            compare(box.indicator.status, Image.Ready)
            compare(box.indicator.x + box.indicator.width, 200 - 14)
            var heights = []
            for (i = 0; i < data.options.length; ++i) {
                combo.setCurrentValue(String(i))
                waitForRendering(combo)
                heights.push(combo.height)
                compare(shown.text, data.options[i])
                verify(!shown.truncated)
                var ink = shown.mapToItem(combo, shown.leftPadding, 0)
                verify(ink.x + shown.contentWidth <= box.indicator.x,
                       "%1 reaches %2, the arrows start at %3".arg(data.options[i])
                       .arg(ink.x + shown.contentWidth).arg(box.indicator.x))
                verify(shown.contentHeight <= combo.height, "%1 high in %2".arg(shown.contentHeight).arg(combo.height))
            }
            compare(shown.lineCount, data.lines)
            compare(combo.width, 200)
            if (data.lines === 1)
                compare(combo.height, 30)
            else
                verify(combo.height >= shown.contentHeight && combo.height > 30)
            // The first option, one short line, gets the same height as the last.
            compare(heights[0], heights[heights.length - 1])
        }

        // A height given by the page is kept while the options fit it.
        function test_givenHeightKept() {
            var wrapper = createTemporaryObject(rightComponent, scene, { heightComboBox: 70 })
            compare(wrapper.children[0].height, 70)
            wrapper.modelsList = [{ model: "a\nb\nc\nd\ne\nf", value: "0" }]
            verify(wrapper.children[0].height > 70)
        }

        // The list a user opens shows every option whole, in the box's font.
        function test_listShowsEveryOptionWhole() {
            var combo = createTemporaryObject(comboComponent, scene)
            combo.modelsList = [
                { model: "Выключен", value: "0" },
                { model: "Датчик температуры, влажности и освещенности с очень длинным названием", value: "1" },
                { model: "Переходить в режим\nэнергосбережения", value: "2" },
            ]
            var box = innerBox(combo)
            box.popup.open()
            tryCompare(box.popup, "opened", true)
            var list = box.popup.contentItem
            compare(list.count, 3)
            for (var i = 0; i < list.count; ++i) {
                list.positionViewAtIndex(i, ListView.Contain)
                var entry = list.itemAtIndex(i)
                verify(entry)
                var text = entry.contentItem
                compare(text.text, combo.modelsList[i].model)
                verify(!text.truncated)
                verify(text.contentWidth <= text.width + 0.5, "%1 wide in %2".arg(text.contentWidth).arg(text.width))
                verify(entry.height >= text.contentHeight + entry.topPadding + entry.bottomPadding)
                compare(text.font.family, box.font.family)
                compare(text.font.pixelSize, 12)
            }
            verify(list.itemAtIndex(1).contentItem.lineCount > 1)
            compare(list.itemAtIndex(2).contentItem.lineCount, 2)
            box.popup.close()
        }

        function test_newListRefreshesTheValue() {
            var combo = createTemporaryObject(comboComponent, scene)
            combo.modelsList = [{ model: "USB", value: 0 }, { model: "TCP", value: 1 }]
            compare(combo.count, 2)
            compare(combo.currentValue, 0)
            combo.setCurrentValue(1)
            compare(combo.displayText, "TCP")
            compare(combo.currentValue, 1)
        }

        // An open list holds the window: what is beside it takes neither
        // a press nor the wheel, a press beside it closes it, and the
        // window is not darkened.
        function test_listIsModalWithoutDimming_data() {
            return [
                { tag: "a press beside the list", act: "press", closes: true },
                { tag: "a turn beside the list", act: "wheel", closes: false },
            ]
        }

        function test_listIsModalWithoutDimming(data) {
            var place = createTemporaryObject(sectionComponent, scene)
            var box = innerBox(place.combo)
            box.popup.open()
            tryCompare(box.popup, "opened", true)
            if (data.act === "press")
                mouseClick(place, 500, 350)
            else
                mouseWheel(place, 500, 350, 0, -120)
            if (data.closes)
                tryCompare(box.popup, "visible", false)
            else
                verify(box.popup.opened)
            compare(place.beneath.presses, 0)
            compare(place.beneath.turns, 0)
            compare(box.popup.modal, true)
            compare(box.popup.dim, false)
            compare(place.combo.currentIndex, 0)
            compare(mainWindow.reports, [])
            box.popup.close()
        }

        // The list goes when its box goes out of sight, whatever hides it.
        function test_listClosesWithItsBox_data() {
            return [
                { tag: "the box hidden", hidden: "combo" },
                { tag: "its row hidden", hidden: "row" },
                { tag: "its section hidden", hidden: "section" },
            ]
        }

        function test_listClosesWithItsBox(data) {
            var place = createTemporaryObject(sectionComponent, scene)
            var box = innerBox(place.combo)
            box.popup.open()
            tryCompare(box.popup, "opened", true)
            place[data.hidden].visible = false
            tryCompare(box.popup, "visible", false)
            compare(place.combo.currentIndex, 0)
            compare(mainWindow.reports, [])
        }

        // On a page the box is brought whole into view before its list
        // opens under it.
        function test_openingShowsTheBoxWhole_data() {
            return [
                { tag: "box below the area", placement: "below", by: "code" },
                { tag: "box cut at the bottom", placement: "cut at the bottom", by: "code" },
                { tag: "box above the area", placement: "above", by: "code" },
                { tag: "box cut at the top, opened by the keyboard", placement: "cut at the top", by: "space" },
                { tag: "box cut at the bottom, opened by the keyboard", placement: "cut at the bottom", by: "space" },
            ]
        }

        function test_openingShowsTheBoxWhole(data) {
            var page = createTemporaryObject(pageComponent, scene)
            var flick = page.flickable
            var combo = page.row.children[1]
            var box = innerBox(combo)
            verify(box)
            // Focused first: the keyboard opens the list of the box it is in.
            if (data.by === "space") {
                box.forceActiveFocus()
                verify(box.activeFocus)
            }
            var top = combo.mapToItem(flick.contentItem, 0, 0).y
            flick.contentY = {
                below: top - flick.height - 50,
                "cut at the bottom": top - flick.height + 10,
                above: top + combo.height + 50,
                "cut at the top": top + 10,
            }[data.placement]
            var start = flick.contentY

            // Where the box is at the moment the list has opened.
            var seen = null
            function look() {
                if (!box.popup.opened || seen)
                    return
                var at = combo.mapToItem(flick, 0, 0).y
                seen = { top: at, bottom: at + combo.height }
            }
            box.popup.openedChanged.connect(look)
            if (data.by === "space")
                keyClick(Qt.Key_Space)
            else
                box.popup.open()
            tryCompare(box.popup, "opened", true)
            box.popup.openedChanged.disconnect(look)
            verify(seen)
            verify(flick.contentY !== start)
            verify(seen.top >= 0 && seen.bottom <= flick.height,
                   "box from %1 to %2 in %3".arg(seen.top).arg(seen.bottom).arg(flick.height))
            box.popup.close()
            tryCompare(box.popup, "visible", false)
            compare(mainWindow.reports, [])
        }

        function test_wrappers_data() {
            return [
                { tag: "text right", component: rightComponent, name: "SRMN", label: "Разрешение",
                  width: 200, height: 30 },
                { tag: "text up", component: upComponent, name: "SMSD", label: "Тип протокола",
                  width: 200, height: 30 },
                { tag: "text up grey", component: greyComponent, name: "SMSD", label: "Система",
                  width: 190, height: 20 },
            ]
        }

        function test_wrappers(data) {
            var wrapper = createTemporaryObject(data.component, scene)
            compare(wrapper.label, data.label)
            compare(wrapper.objectName, data.name)
            compare(wrapper.currentValue, "Off")
            wrapper.setCurrentValue("EGTS")
            compare(wrapper.currentValue, "EGTS")
            compare(wrapper.currentIndex, 2)
            compare(mainWindow.reports, [data.name])
            wrapper.setCurrentValue("nothing like it", 1)
            compare(wrapper.currentValue, "BRX")
            var box = innerBox(wrapper) || innerBox(wrapper.children[0]) || innerBox(wrapper.children[1])
            compare(box.width, data.width)
            compare(box.height, data.height)
        }
    }
}
