import QtQuick 2.7

Row {
    id: root

    property alias text: label.text
    property alias color: label.color
    property var callback

    StyledText {
        id: label
        font.bold: true
        font.underline: true
        font.pixelSize: 14

        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: {
                if (root.callback)
                    root.callback()
            }
        }
    }
}
