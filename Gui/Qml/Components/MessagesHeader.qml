import QtQuick 2.7

Row {
    id: root

    property alias text: label.text
    property bool visibleEx: false

    spacing: 10

    Rectangle {
        width: 3
        height: label.height
        color: "white"
    }

    StyledText {
        text: root.visibleEx ? "-" : "+"
        font.bold: true
        font.pixelSize: 14

        MouseArea {
            anchors.fill: parent
            onClicked: root.visibleEx = !root.visibleEx
        }
    }

    StyledText {
        id: label
        font.pixelSize: 12

        MouseArea {
            anchors.fill: parent
            onClicked: root.visibleEx = !root.visibleEx
        }
    }
}
