import QtQuick 2.7
import QtTest 1.2
import "qrc:/QML/Gui/Qml/Components"

Item {
    id: scene
    width: 600
    height: 400

    Item {
        id: mainWindow
        property var reports: []
        // What a page's "get" would read at the moment of the report.
        property var seen: []
        property var watched: null
        function commandParamsChanged(name) {
            reports.push(name)
            if (watched)
                seen.push(watched.value)
        }
    }

    // The window's font: whether a number fits depends on it.
    FontLoader {
        id: localFont
        source: "qrc:/fonts/Gui/Qml/Fonts/PTSans-Regular.ttf"
    }

    Component {
        id: spinComponent
        SpinBoxCustomTextRight {
            objectName: "SSPR"
            label: "Интервал"
            minValue: 0
            maxValue: 10080
        }
    }

    Component {
        id: plainComponent
        SpinBoxCustomTextRight {
            objectName: "SMTD"
        }
    }

    Component {
        id: baseComponent
        SpinBoxCustom {
            objectName: "OVSP"
        }
    }

    // A box near the top of a scrolling area, as on a page.
    Component {
        id: areaComponent
        Flickable {
            property alias spin: areaSpin
            width: 300
            height: 100
            contentHeight: 400
            boundsBehavior: Flickable.StopAtBounds

            SpinBoxCustom {
                id: areaSpin
                objectName: "SSPR"
                y: 10
                minimumValue: 0
                maximumValue: 10
            }
        }
    }

    TestCase {
        name: "SpinBoxCustom"
        when: windowShown

        function init() {
            mainWindow.reports = []
            mainWindow.seen = []
            mainWindow.watched = null
        }

        function test_valueFromTheTracker_data() {
            return [
                { tag: "text", input: "12", shown: 12, reported: true },
                { tag: "text with blanks", input: " 7 ", shown: 7, reported: true },
                { tag: "number", input: 42, shown: 42, reported: true },
                { tag: "above range", input: "20000", shown: 10080, reported: true },
                { tag: "below range", input: "-3", shown: 0, reported: true },
                { tag: "not a number", input: "12abc", shown: 5, reported: false },
                { tag: "empty text", input: "", shown: 5, reported: false },
                { tag: "missing field", input: undefined, shown: 5, reported: false },
                { tag: "same value", input: "5", shown: 5, reported: false },
            ]
        }

        function test_valueFromTheTracker(data) {
            var spin = createTemporaryObject(spinComponent, scene)
            spin.value = 5
            mainWindow.reports = []
            mainWindow.watched = spin
            spin.value = data.input
            compare(spin.value, data.shown)
            compare(typeof spin.value, "number")
            compare(mainWindow.reports, data.reported ? ["SSPR"] : [])
            // The page reads the new value while the change is reported.
            compare(mainWindow.seen, data.reported ? [data.shown] : [])
        }

        function test_rangeStaysAtTheClampedValue() {
            var spin = createTemporaryObject(spinComponent, scene)
            spin.value = "10080"
            spin.value = "30000"
            compare(spin.value, 10080)
        }

        function test_defaultRange() {
            var spin = createTemporaryObject(plainComponent, scene)
            compare(spin.minValue, 0)
            compare(spin.maxValue, 9999)
            spin.value = "123456"
            compare(spin.value, 9999)
        }

        function findInput(item) {
            // The spin box itself has a cursor position too, not a text.
            if (item.displayText !== undefined)
                return item
            for (var i = 0; i < item.children.length; ++i) {
                var found = findInput(item.children[i])
                if (found)
                    return found
            }
            return null
        }

        // The pages' largest values, five digits, show whole in the box.
        function test_largestValuesShownWhole_data() {
            return [{ tag: "10080", value: 10080 }, { tag: "17280", value: 17280 }, { tag: "65535", value: 65535 }]
        }

        function test_largestValuesShownWhole(data) {
            tryCompare(localFont, "status", FontLoader.Ready)
            var spin = createTemporaryObject(spinComponent, scene, { maxValue: 65535 })
            spin.value = data.value
            var input = findInput(spin)
            verify(input)
            compare(input.text, data.tag)
            compare(input.font.pixelSize, 13)
            verify(input.contentWidth <= input.width, "%1 wide in %2".arg(input.contentWidth).arg(input.width))
            compare(spin.children[0].width, 65)
        }

        // Each event is [x, y] in eighths of a degree, up for more than 0.
        // Whether the box has the keyboard or not, the wheel goes on to the
        // area below, which scrolls where it can; the value stays.
        function test_wheel_data() {
            return [
                { tag: "unfocused, a notch down", focused: false, start: 5, turns: [[0, -120]], scrolls: true },
                { tag: "unfocused at the top, a notch up", focused: false, start: 5, turns: [[0, 120]],
                  scrolls: false },
                { tag: "focused, a notch down", focused: true, start: 5, turns: [[0, -120]], scrolls: true },
                { tag: "focused at the top, two notches up", focused: true, start: 5, turns: [[0, 120], [0, 120]],
                  scrolls: false },
                { tag: "focused, two half notches down", focused: true, start: 5, turns: [[0, -60], [0, -60]],
                  scrolls: true },
                { tag: "focused, half a notch each way, then a notch down", focused: true, start: 5,
                  turns: [[0, 60], [0, -60], [0, -120]], scrolls: true },
                { tag: "focused, sideways", focused: true, start: 5, turns: [[120, 0], [-120, 0]], scrolls: false },
                { tag: "focused at its maximum, a notch down", focused: true, start: 10, turns: [[0, -120]],
                  scrolls: true },
                { tag: "focused at its minimum, a notch down", focused: true, start: 0, turns: [[0, -120]],
                  scrolls: true },
            ]
        }

        function test_wheel(data) {
            var area = createTemporaryObject(areaComponent, scene)
            var spin = area.spin
            spin.value = data.start
            if (data.focused)
                spin.forceActiveFocus()
            compare(spin.activeFocus, data.focused)
            mainWindow.reports = []
            for (var i = 0; i < data.turns.length; ++i) {
                mouseWheel(spin, spin.width / 2, spin.height / 2, data.turns[i][0], data.turns[i][1])
                wait(20)
            }
            tryVerify(function () { return !area.moving })
            compare(spin.value, data.start)
            compare(spin.activeFocus, data.focused)
            compare(mainWindow.reports, [])
            compare(area.contentY > 0, data.scrolls)
        }

        // Qt's own wheel area of the box, switched off, also gave the box the
        // keyboard on a press at its edge, outside the text; that stays.
        function test_pressOnTheEdgeGivesTheKeyboard() {
            var area = createTemporaryObject(areaComponent, scene)
            var spin = area.spin
            verify(!spin.activeFocus)
            mouseClick(spin, 1, spin.height / 2)
            verify(spin.activeFocus)
            keyClick(Qt.Key_Up)
            compare(spin.value, 1)
            compare(mainWindow.reports, ["SSPR"])
        }

        function test_baseReportsEveryChange() {
            var spin = createTemporaryObject(baseComponent, scene)
            compare(spin.width, 65)
            compare(spin.height, 30)
            spin.value = 3
            spin.value = 4
            compare(mainWindow.reports, ["OVSP", "OVSP"])
        }
    }
}
