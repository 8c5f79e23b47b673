import QtQuick 2.7
import QtTest 1.2
import "qrc:/QML/Gui/Qml/Components"

Item {
    id: scene
    width: 680
    height: 720

    Item {
        id: mainWindow
        width: 680
        height: 720
        property color color: "black"
        property bool isConnected: true
        property bool isPasswordEnabled: true
        property bool isPasswordError: false
        property string defaultPassword: "5809"
        property int hwVer: 0
        property int fwVer: 0
        property int trackerId: 0
        property string versionProgramm: "0.0.5.3"
        property string dateProgramm: "07.2024"
        property int passwordChanges: 0
        function signalPasswordChanged() {
            passwordChanges += 1
        }
    }

    FontLoader {
        id: localFont
        source: "qrc:/fonts/Gui/Qml/Fonts/PTSans-Regular.ttf"
    }

    Component {
        id: titleComponent
        Title {
        }
    }

    TestCase {
        name: "Title"
        when: windowShown

        function find(item, name) {
            if (item.objectName === name)
                return item
            for (var i = 0; i < item.children.length; ++i) {
                var found = find(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }

        function init() {
            mainWindow.hwVer = 0
            mainWindow.fwVer = 0
            mainWindow.trackerId = 0
            mainWindow.passwordChanges = 0
        }

        function test_windowsVariantIsChosen() {
            var title = createTemporaryObject(titleComponent, scene)
            compare(title.objectName, "titleBar")
            compare(title.width, 680)
            compare(title.height, 720 / 22)
        }

        function test_deviceLine_data() {
            return [
                { tag: "before identification", hw: 0, fw: 0, id: 0, line: "Tolvask6X. FW 0. ID 0" },
                { tag: "type 3", hw: 3, fw: 47, id: 12, line: "Tolvask6X. FW 47. ID 12" },
                { tag: "type 4", hw: 4, fw: 95, id: 951234, line: "Tolvask4X. FW 95. ID 951234" },
                { tag: "type 5", hw: 5, fw: 1, id: 2, line: "Tolvask6X. FW 1. ID 2" },
            ]
        }

        function test_deviceLine(data) {
            var title = createTemporaryObject(titleComponent, scene)
            mainWindow.hwVer = data.hw
            mainWindow.fwVer = data.fw
            mainWindow.trackerId = data.id
            compare(find(title, "deviceLine").text, data.line)
        }

        function test_passwordField() {
            var title = createTemporaryObject(titleComponent, scene)
            var field = find(title, "passwordTracker")
            verify(field)
            compare(title.getPassword(), "5809")
            mainWindow.passwordChanges = 0
            title.setPassword("4321")
            compare(field.text, "4321")
            compare(title.getPassword(), "4321")
            compare(mainWindow.passwordChanges, 1)
            title.setPassword(undefined)
            compare(title.getPassword(), "")
            compare(mainWindow.passwordChanges, 2)
        }

        function test_passwordFieldFollowsTheWindow() {
            var title = createTemporaryObject(titleComponent, scene)
            var field = find(title, "passwordTracker")
            compare(field.background.border.color, Qt.rgba(0, 0, 0, 1))
            mainWindow.isPasswordError = true
            compare(field.background.border.color, Qt.rgba(1, 0, 0, 1))
            mainWindow.isPasswordError = false
            mainWindow.isPasswordEnabled = false
            verify(!field.enabled)
            mainWindow.isPasswordEnabled = true
            mainWindow.isConnected = false
            verify(!field.visible)
            verify(!find(title, "deviceLine").visible)
            mainWindow.isConnected = true
        }

        // Pointing at "?" shows the tip after a second, in the window's font.
        function test_aboutTipOnHover() {
            tryCompare(localFont, "status", FontLoader.Ready)
            var title = createTemporaryObject(titleComponent, scene)
            var button = find(title, "aboutButton")
            var tip = null
            for (var i = 0; i < button.data.length; ++i) {
                if (button.data[i].objectName === "aboutTip")
                    tip = button.data[i]
            }
            verify(tip)
            verify(!tip.visible)
            // The offscreen platform has no hover; a desktop has.
            button.hoverEnabled = true
            mouseMove(button, button.width / 2, button.height / 2)
            wait(500)
            verify(!tip.visible)
            tryCompare(tip, "visible", true, 3000)
            compare(tip.text, "О программе")
            compare(tip.contentItem.font.family, localFont.name)
            compare(tip.contentItem.font.pixelSize, 12)
            compare(button.Accessible.description, "О программе")
            mouseMove(scene, 5, scene.height - 5)
            tryCompare(tip, "visible", false)
        }

        function test_aboutBoxText() {
            var title = createTemporaryObject(titleComponent, scene)
            var about = null
            for (var i = 0; i < title.data.length; ++i) {
                if (title.data[i].objectName === "aboutBox")
                    about = title.data[i]
            }
            verify(about)
            verify(!about.visible)
            compare(about.title, "О программе")
            compare(about.text, "Версия программы  0.0.5.3                 \n\nДата создания           07.2024")
        }
    }
}
