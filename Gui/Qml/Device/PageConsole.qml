import QtQuick 2.7
import QtQuick.Controls 2.2
import "../Components"

// Raw lines to the tracker and every line it sends back, newest on top.
PageBase {
    id: page

    // What the controller was last told; the stack hides a page as it loads,
    // and that is no change the controller needs to hear of.
    property bool reportedShown: false

    objectName: "pageConsole"
    headerText: qsTr("Консоль трекера")
    topMargin: 45

    // Not a setting: it reports nothing to the pages' edit handling.
    TextField {
        id: command
        objectName: "consoleCommand"
        width: page.placeWidth - 40
        // Named, not left to the machine's default family.
        font.family: localFont.name
        font.pixelSize: 14
        selectByMouse: true
        Accessible.name: page.headerText
        background: Rectangle {
            implicitWidth: 200
            implicitHeight: 40
            color: "white"
            radius: 5
        }
        onAccepted: mainWindow.sendRawCommand(text)
    }

    ScrollView {
        id: answerScroll
        width: page.placeWidth - 40
        // In whole pixels: the page area's height is not, and at a fraction
        // of a pixel the answer box's lower edge was not drawn at all.
        height: Math.floor(Math.max(100, page.placeHeight - 150))
        clip: true

        TextArea {
            id: answers
            objectName: "consoleAnswers"
            readOnly: true
            selectByMouse: true
            // The tracker's text is shown as it came, never read as markup.
            textFormat: TextEdit.PlainText
            color: "white"
            font.family: localFont.name
            font.pixelSize: 12
            wrapMode: TextEdit.WrapAnywhere
            Accessible.name: page.headerText
            background: Rectangle {
                color: "transparent"
                border.color: "#21be2b"
            }
        }
    }

    function appendConsoleData(data) {
        answers.text = data + "\n" + answers.text
    }

    function reportShown() {
        if (visible === reportedShown)
            return
        reportedShown = visible
        mainWindow.setPageConsole(visible)
    }

    onVisibleChanged: reportShown()
}
