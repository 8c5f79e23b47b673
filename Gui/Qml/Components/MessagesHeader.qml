import QtQuick 2.7

Row {
    id: root

    property alias text: label.text
    property bool visibleEx: false

    function toggle() {
        visibleEx = !visibleEx
    }

    spacing: 10

    // Pages start with every section closed: a header that only a mouse
    // could open would leave the keyboard and a screen reader no way in.
    activeFocusOnTab: true
    Keys.onSpacePressed: toggle()
    Keys.onReturnPressed: toggle()
    Keys.onEnterPressed: toggle()

    Accessible.role: Accessible.Button
    Accessible.name: label.text
    Accessible.focusable: true
    Accessible.checkable: true
    Accessible.checked: visibleEx
    Accessible.onPressAction: toggle()
    Accessible.onToggleAction: toggle()

    Rectangle {
        width: 3
        height: label.height
        // The bar marks the header that has the keyboard's focus.
        color: root.activeFocus ? "#80c342" : "white"
    }

    StyledText {
        text: root.visibleEx ? "-" : "+"
        font.bold: true
        font.pixelSize: 14

        MouseArea {
            anchors.fill: parent
            onClicked: root.toggle()
        }
    }

    StyledText {
        id: label
        font.pixelSize: 12

        MouseArea {
            anchors.fill: parent
            onClicked: root.toggle()
        }
    }
}
