import QtQuick 2.7
import QtTest 1.2
import "qrc:/QML/Gui/Qml/Components"

Item {
    id: scene
    width: 600
    height: 400

    Item {
        id: mainWindow
        property var log: []
        property var watched: null
        function commandParamsChanged(name) {
            log.push("report " + name + (watched ? " " + watched.text : ""))
        }
    }

    FontLoader {
        id: localFont
    }

    Component {
        id: fieldComponent
        TextFieldCustom {
            callback: function (text) { mainWindow.log.push("callback " + text) }
        }
    }

    Component {
        id: rightComponent
        TextFieldCustomTextRight {
            objectName: "SGDT"
            label: "APN"
        }
    }

    Component {
        id: upComponent
        TextFieldCustomTextUp {
            objectName: "SMSD"
            label: "Порт"
        }
    }

    TestCase {
        name: "TextFieldCustom"
        when: windowShown

        function init() {
            mainWindow.log = []
            mainWindow.watched = null
        }

        function innerField(wrapper) {
            for (var i = 0; i < wrapper.children.length; ++i) {
                if (wrapper.children[i].hasOwnProperty("placeholderText"))
                    return wrapper.children[i]
            }
            return null
        }

        function test_withoutObjectNameNothingHappens() {
            var field = createTemporaryObject(fieldComponent, scene)
            field.text = "internet"
            compare(mainWindow.log, [])
        }

        function test_withObjectNameReportsThenCalls() {
            var field = createTemporaryObject(fieldComponent, scene, { objectName: "SGDT" })
            field.text = "internet"
            compare(mainWindow.log, ["report SGDT", "callback internet"])
            compare(field.width, 200)
            compare(field.height, 40)
        }

        function test_wrapperTakesAnyValue_data() {
            return [
                { tag: "text", component: rightComponent, input: "internet", shown: "internet" },
                { tag: "number", component: rightComponent, input: 21289, shown: "21289" },
                { tag: "missing field", component: rightComponent, input: undefined, shown: "" },
                { tag: "null", component: rightComponent, input: null, shown: "" },
                { tag: "up: text", component: upComponent, input: "9999", shown: "9999" },
                { tag: "up: missing field", component: upComponent, input: undefined, shown: "" },
            ]
        }

        function test_wrapperTakesAnyValue(data) {
            var wrapper = createTemporaryObject(data.component, scene)
            wrapper.text = "before"
            mainWindow.log = []
            mainWindow.watched = wrapper
            wrapper.text = data.input
            compare(wrapper.text, data.shown)
            compare(innerField(wrapper).text, data.shown)
            // The page's "get" sees the new text when the change is reported.
            compare(mainWindow.log, ["report " + wrapper.objectName + " " + data.shown])
        }

        function test_typingReachesTheWrapperBeforeTheReport() {
            var wrapper = createTemporaryObject(rightComponent, scene)
            mainWindow.watched = wrapper
            var field = innerField(wrapper)
            compare(field.placeholderText, "+")
            field.forceActiveFocus()
            keyClick(Qt.Key_4)
            keyClick(Qt.Key_2)
            compare(wrapper.text, "42")
            compare(mainWindow.log, ["report SGDT 4", "report SGDT 42"])
        }
    }
}
