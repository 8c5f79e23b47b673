import QtQuick 2.7
import QtTest 1.2
import "qrc:/QML/Gui/Qml/Components"

Item {
    id: scene
    width: 680
    height: 720

    Item {
        id: mainWindow
        property var reports: []
        property color color: "black"
        property int widthSlice: 170
        function commandParamsChanged(name) {
            reports.push(name)
        }
    }

    Item {
        id: menuLoader
        property int currentPage: 0
    }

    // The window's own faces: a label's width, and so where it wraps,
    // depends on the font, and the machine's default font differs from one
    // machine to the next.
    FontLoader {
        id: localFont
        source: "qrc:/fonts/Gui/Qml/Fonts/PTSans-Regular.ttf"
    }

    FontLoader {
        id: localFontBold
        source: "qrc:/fonts/Gui/Qml/Fonts/PTSans-Bold.ttf"
    }

    Component {
        id: checkComponent
        CheckBoxCustom {
            objectName: "SMTD"
            number: 2
            text: "Вход 3"
        }
    }

    Component {
        id: menuComponent
        Menu {
            model: [
                { name: "Подключение", pic: "qrc:/images/Gui/Qml/Images/Menu/manu_track.png" },
                { name: "Трек", pic: "qrc:/images/Gui/Qml/Images/Menu/manu_track.png" },
                { name: "Консоль", pic: "qrc:/images/Gui/Qml/Images/Menu/menu_terminal.png" },
            ]
        }
    }

    Component {
        id: buttonComponent
        ButtonEx {
            text: "Применить"
        }
    }

    Component {
        id: linkComponent
        MenuLink {
            text: "Сохранить профиль"
        }
    }

    Component {
        id: headerComponent
        MessagesHeader {
            text: "Сообщения"
        }
    }

    // Labelled controls with a label of three lines, taller than any of the
    // controls.
    Component {
        id: comboRowComponent
        ComboBoxCustomTextRight {
            label: "Вход для подключения\nтревожной\nкнопки"
            modelsList: [{ model: "Вход 1", value: "INP1" }]
        }
    }

    Component {
        id: spinRowComponent
        SpinBoxCustomTextRight {
            label: "Периодичность пробуждения\nпри питании\nот внутренней АКБ"
        }
    }

    Component {
        id: fieldRowComponent
        TextFieldCustomTextRight {
            label: "Идентификатор\nдатчика\n1"
        }
    }

    TestCase {
        name: "SmallComponents"
        when: windowShown

        property int calls: 0

        function init() {
            mainWindow.reports = []
            menuLoader.currentPage = 0
            calls = 0
        }

        function test_checkBoxReportsCodeAndClicksAlike() {
            var box = createTemporaryObject(checkComponent, scene)
            verify(!box.checked)
            compare(box.number, 2)
            box.checked = true
            compare(mainWindow.reports, ["SMTD"])
            mouseClick(box)
            verify(!box.checked)
            compare(mainWindow.reports, ["SMTD", "SMTD"])
        }

        function test_menuClickSelectsThePage() {
            var menu = createTemporaryObject(menuComponent, scene)
            compare(menu.count, 3)
            var entry = menu.children[2]
            compare(entry.height, 32)
            compare(entry.width, 170)
            mouseClick(entry)
            compare(menu.currentIndex, 2)
            compare(menuLoader.currentPage, 2)
            // A page chosen by the window moves the marker too.
            menuLoader.currentPage = 0
            compare(menu.currentIndex, 0)
        }

        function test_buttonCallsItsCallback() {
            var button = createTemporaryObject(buttonComponent, scene)
            mouseClick(button)
            button.callback = function () { calls += 1 }
            mouseClick(button)
            mouseClick(button)
            compare(calls, 2)
        }

        // Given a width too small for its label, the button holds the label
        // on more lines and grows to them; alone it is as wide as the label.
        function test_labelStaysInsideItsButton_data() {
            return [
                { tag: "own width", width: undefined, lines: 1 },
                { tag: "narrower than the label", width: 120, lines: 2 },
            ]
        }

        function test_labelStaysInsideItsButton(data) {
            var properties = { text: "Подключение к серверу" }
            if (data.width !== undefined)
                properties.width = data.width
            tryCompare(localFont, "status", FontLoader.Ready)
            tryCompare(localFontBold, "status", FontLoader.Ready)
            var button = createTemporaryObject(buttonComponent, scene, properties)
            waitForRendering(button)
            var label = button.contentItem
            compare(label.lineCount, data.lines)
            verify(label.contentWidth <= label.width + 0.5, "%1 wide in %2".arg(label.contentWidth).arg(label.width))
            verify(label.x >= 0 && label.x + label.width <= button.width)
            verify(button.height >= label.contentHeight + button.topPadding + button.bottomPadding,
                   "%1 high for %2 of label".arg(button.height).arg(label.contentHeight))
        }

        // A labelled control's label, even one taller than the control, stays
        // within the row, on the control's middle line: a label reaching
        // above the row runs into the row before it.
        function test_labelBesideItsControl_data() {
            return [
                { tag: "combo box", component: comboRowComponent },
                { tag: "spin box", component: spinRowComponent },
                { tag: "text field", component: fieldRowComponent },
            ]
        }

        function test_labelBesideItsControl(data) {
            var row = createTemporaryObject(data.component, scene)
            waitForRendering(row)
            var control = row.children[0]
            var label = row.children[1]
            compare(label.lineCount, 3)
            verify(label.height > control.height)
            verify(label.y >= 0 && label.y + label.height <= row.height)
            verify(control.y >= 0 && control.y + control.height <= row.height)
            fuzzyCompare(label.y + label.height / 2, control.y + control.height / 2, 1)
            verify(label.x >= control.x + control.width)
        }

        function test_linkCallsItsCallback() {
            var link = createTemporaryObject(linkComponent, scene)
            link.callback = function () { calls += 1 }
            mouseClick(link)
            compare(calls, 1)
        }

        function test_messagesHeaderToggles() {
            var header = createTemporaryObject(headerComponent, scene)
            verify(!header.visibleEx)
            compare(header.children[1].text, "+")
            mouseClick(header.children[1])
            verify(header.visibleEx)
            compare(header.children[1].text, "-")
            mouseClick(header.children[2])
            verify(!header.visibleEx)
        }

        function test_messagesHeaderOpensFromTheKeyboard_data() {
            return [
                { tag: "space", key: Qt.Key_Space },
                { tag: "return", key: Qt.Key_Return },
                { tag: "enter", key: Qt.Key_Enter }
            ]
        }

        function test_messagesHeaderOpensFromTheKeyboard(data) {
            var header = createTemporaryObject(headerComponent, scene)
            verify(header.activeFocusOnTab)
            header.forceActiveFocus()
            keyClick(data.key)
            verify(header.visibleEx)
            compare(header.Accessible.checked, true)
            keyClick(data.key)
            verify(!header.visibleEx)
            compare(header.Accessible.name, "Сообщения")
            compare(header.Accessible.role, Accessible.Button)
        }
    }
}
