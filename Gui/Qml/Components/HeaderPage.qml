import QtQuick 2.7

Row {
    id: root

    property alias text: headerText.text

    spacing: 10

    Rectangle {
        width: 3
        height: headerText.height
        color: "green"
    }

    StyledText {
        id: headerText
        font.pixelSize: 12
    }
}
