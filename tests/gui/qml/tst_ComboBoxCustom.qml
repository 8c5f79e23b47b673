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

    FontLoader {
        id: localFont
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

        function test_newListRefreshesTheValue() {
            var combo = createTemporaryObject(comboComponent, scene)
            combo.modelsList = [{ model: "USB", value: 0 }, { model: "TCP", value: 1 }]
            compare(combo.count, 2)
            compare(combo.currentValue, 0)
            combo.setCurrentValue(1)
            compare(combo.displayText, "TCP")
            compare(combo.currentValue, 1)
        }

        function test_wrappers_data() {
            return [
                { tag: "text right", component: rightComponent, name: "SRMN", label: "Разрешение" },
                { tag: "text up", component: upComponent, name: "SMSD", label: "Тип протокола" },
                { tag: "text up grey", component: greyComponent, name: "SMSD", label: "Система" },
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
        }
    }
}
