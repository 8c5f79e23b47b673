import QtQuick 2.7

Row {
    id: root

    property alias text: label.text
    property alias color: label.color
    property var callback

    function activate() {
        if (root.callback)
            root.callback()
    }

    activeFocusOnTab: true
    // One hold of a key is one activation, whatever the key's repeat.
    Keys.onSpacePressed: if (!event.isAutoRepeat) activate()
    Keys.onReturnPressed: if (!event.isAutoRepeat) activate()
    Keys.onEnterPressed: if (!event.isAutoRepeat) activate()

    Accessible.role: Accessible.Link
    Accessible.name: label.text
    Accessible.focusable: true
    Accessible.onPressAction: activate()

    StyledText {
        id: label
        font.bold: true
        font.underline: true
        font.pixelSize: 14

        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: root.activate()
        }
    }
}
