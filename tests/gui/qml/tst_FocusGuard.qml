import QtQuick 2.7
import QtQuick.Window 2.2
import QtTest 1.2
import "qrc:/QML/Gui/Qml/Components"

// The keyboard stays where the user is: off a control that is hidden or
// clicked away from, on the control clicked into.
Item {
    id: scene
    width: 600
    height: 400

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

    // A window's worth of rows: a label, a text field, a spin box, a check
    // box, and a section with a field of its own; the guard over them all,
    // declared last as the window declares it.
    Component {
        id: windowComponent
        Item {
            property alias page: page
            property alias label: label
            property alias field: field
            property alias spin: spin
            property alias check: check
            property alias section: section
            property alias sectionField: sectionField
            property alias guard: guard

            width: 600
            height: 400

            Item {
                id: page
                anchors.fill: parent

                StyledText {
                    id: label
                    x: 10
                    y: 10
                    text: "Адрес сервера"
                    color: "black"
                }

                TextFieldCustom {
                    id: field
                    objectName: "SSRV"
                    x: 10
                    y: 40
                }

                SpinBoxCustom {
                    id: spin
                    objectName: "SSPR"
                    x: 10
                    y: 100
                    minimumValue: 0
                    maximumValue: 10
                    value: 5
                }

                CheckBoxCustom {
                    id: check
                    objectName: "SCHK"
                    x: 10
                    y: 150
                    text: "Включить"
                }

                Column {
                    id: section
                    x: 300
                    y: 40

                    TextFieldCustom {
                        id: sectionField
                        objectName: "SAPN"
                    }
                }
            }

            FocusGuard {
                id: guard
                anchors.fill: parent
                z: 1000
            }
        }
    }

    SignalSpy {
        id: finished
        signalName: "editingFinished"
    }

    SignalSpy {
        id: focusChanges
        signalName: "activeFocusChanged"
    }

    TestCase {
        name: "FocusGuard"
        when: windowShown

        function init() {
            mainWindow.reports = []
            finished.clear()
            focusChanges.clear()
        }

        function controlOf(window, name) {
            return window[name]
        }

        // Keys the user types next reach no control.
        function keysGoNowhere(window) {
            var before = [window.field.text, window.sectionField.text, window.spin.value, window.check.checked]
            keyClick(Qt.Key_5)
            keyClick(Qt.Key_Up)
            keyClick(Qt.Key_Space)
            compare([window.field.text, window.sectionField.text, window.spin.value, window.check.checked], before)
            compare(mainWindow.reports, [])
        }

        function test_hiddenFocusGoesToTheGuard_data() {
            return [
                { tag: "the field hidden", focused: "field", hidden: "field" },
                { tag: "the field's section hidden", focused: "sectionField", hidden: "section" },
                { tag: "the field's page hidden", focused: "field", hidden: "page" },
                { tag: "the spin box hidden", focused: "spin", hidden: "spin" },
                { tag: "the spin box's page hidden", focused: "spin", hidden: "page" },
                { tag: "the check box hidden", focused: "check", hidden: "check" },
            ]
        }

        function test_hiddenFocusGoesToTheGuard(data) {
            var window = createTemporaryObject(windowComponent, scene)
            var control = controlOf(window, data.focused)
            control.forceActiveFocus()
            verify(control.activeFocus)
            controlOf(window, data.hidden).visible = false
            verify(!control.activeFocus)
            verify(window.guard.activeFocus)
            compare(window.guard.Window.activeFocusItem, window.guard)
            keysGoNowhere(window)
        }

        // Another control going out of sight leaves the keyboard where it is.
        function test_otherHiddenKeepsTheFocus_data() {
            return [
                { tag: "a field, another's section hidden", focused: "field", hidden: "section" },
                { tag: "a spin box, a field hidden", focused: "spin", hidden: "field" },
                { tag: "a field in a section, a check box hidden", focused: "sectionField", hidden: "check" },
            ]
        }

        function test_otherHiddenKeepsTheFocus(data) {
            var window = createTemporaryObject(windowComponent, scene)
            var control = controlOf(window, data.focused)
            control.forceActiveFocus()
            controlOf(window, data.hidden).visible = false
            verify(control.activeFocus)
            verify(!window.guard.activeFocus)
            compare(mainWindow.reports, [])
        }

        // Points are in the window; "label" and "space" are on no control.
        function pointAt(window, where) {
            if (where === "label")
                return window.label.mapToItem(window, window.label.width / 2, window.label.height / 2)
            if (where === "space")
                return Qt.point(450, 300)
            if (where === "field")
                return window.field.mapToItem(window, window.field.width / 2, window.field.height / 2)
            if (where === "sectionField")
                return window.sectionField.mapToItem(window, 20, window.sectionField.height / 2)
            // The spin box's arrows lie at its right end, one over the other.
            if (where === "spin up")
                return window.spin.mapToItem(window, window.spin.width - 6, window.spin.height / 4)
            if (where === "spin down")
                return window.spin.mapToItem(window, window.spin.width - 6, window.spin.height * 3 / 4)
            if (where === "spin text")
                return window.spin.mapToItem(window, 15, window.spin.height / 2)
            if (where === "spin edge")
                return window.spin.mapToItem(window, 1, 1)
            if (where === "check")
                return window.check.mapToItem(window, 10, window.check.height / 2)
            fail("no place called " + where)
        }

        function press(window, where) {
            var at = pointAt(window, where)
            mouseClick(window, at.x, at.y)
        }

        function test_pressElsewhereTakesTheKeyboard_data() {
            return [
                { tag: "field, a label", focused: "field", at: "label" },
                { tag: "field, empty space", focused: "field", at: "space" },
                { tag: "spin box, a label", focused: "spin", at: "label" },
                { tag: "spin box, empty space", focused: "spin", at: "space" },
                { tag: "check box, empty space", focused: "check", at: "space" },
            ]
        }

        function test_pressElsewhereTakesTheKeyboard(data) {
            var window = createTemporaryObject(windowComponent, scene)
            var control = controlOf(window, data.focused)
            control.forceActiveFocus()
            press(window, data.at)
            verify(!control.activeFocus)
            verify(window.guard.activeFocus)
            keysGoNowhere(window)
        }

        // A press inside the focused control is the control's own: its
        // arrows step, its text takes the cursor, and the keyboard stays
        // throughout. (Both controls take the keyboard back on a press: a
        // keyboard taken and given back would finish the field's edit and
        // the box's typed value halfway.)
        function test_pressInsideKeepsTheKeyboard_data() {
            return [
                { tag: "spin box, its up arrow", focused: "spin", at: "spin up", value: 6 },
                { tag: "spin box, its down arrow", focused: "spin", at: "spin down", value: 4 },
                { tag: "spin box, its text", focused: "spin", at: "spin text", value: 5 },
                { tag: "spin box, its edge", focused: "spin", at: "spin edge", value: 5 },
                { tag: "field, its text", focused: "field", at: "field", value: 5 },
            ]
        }

        function test_pressInsideKeepsTheKeyboard(data) {
            var window = createTemporaryObject(windowComponent, scene)
            var control = controlOf(window, data.focused)
            control.forceActiveFocus()
            focusChanges.target = control
            finished.target = control
            press(window, data.at)
            verify(control.activeFocus)
            verify(!window.guard.activeFocus)
            compare(focusChanges.count, 0)
            compare(finished.count, 0)
            compare(window.spin.value, data.value)
            compare(mainWindow.reports, data.value === 5 ? [] : ["SSPR"])
        }

        // A press on a control that takes the keyboard on a press gives it
        // the keyboard, whoever had it.
        function test_pressOnAnotherControlFocusesIt_data() {
            return [
                { tag: "field to spin box", focused: "field", at: "spin text", taker: "spin" },
                { tag: "field to spin box's edge", focused: "field", at: "spin edge", taker: "spin" },
                { tag: "spin box to field", focused: "spin", at: "field", taker: "field" },
                { tag: "field to field", focused: "field", at: "sectionField", taker: "sectionField" },
                { tag: "field to check box", focused: "field", at: "check", taker: "check" },
                { tag: "nothing to field", focused: "", at: "field", taker: "field" },
            ]
        }

        function test_pressOnAnotherControlFocusesIt(data) {
            var window = createTemporaryObject(windowComponent, scene)
            if (data.focused !== "")
                controlOf(window, data.focused).forceActiveFocus()
            press(window, data.at)
            var taker = controlOf(window, data.taker)
            verify(taker.activeFocus)
            verify(!window.guard.activeFocus)
            if (data.focused !== "")
                verify(!controlOf(window, data.focused).activeFocus)
            // The check box's click toggles it; nothing else changes.
            compare(mainWindow.reports, data.taker === "check" ? ["SCHK"] : [])
            compare(window.check.checked, data.taker === "check")
        }

        // What was typed stays in the field, finished as Tab finishes it.
        function test_typedTextKept_data() {
            return [
                { tag: "by Tab", leave: "tab" },
                { tag: "by a press on a label", leave: "label" },
                { tag: "by a press on empty space", leave: "space" },
            ]
        }

        function test_typedTextKept(data) {
            var window = createTemporaryObject(windowComponent, scene)
            finished.target = window.field
            window.field.forceActiveFocus()
            keyClick(Qt.Key_1)
            keyClick(Qt.Key_2)
            compare(finished.count, 0)
            if (data.leave === "tab")
                keyClick(Qt.Key_Tab)
            else
                press(window, data.leave)
            verify(!window.field.activeFocus)
            compare(window.field.text, "12")
            compare(finished.count, 1)
            compare(mainWindow.reports, ["SSRV", "SSRV"])
        }
    }
}
