import QtQuick 2.7

Row {
    id: root

    property alias text: label.text
    property bool visibleEx: false

    function toggle() {
        root.visibleEx = !root.visibleEx
    }

    spacing: 10

    // The section opens and closes from the keyboard and for assistive
    // technology as it does for the mouse. A held key repeats its press;
    // toggling on each repeat would leave the section open or closed by chance.
    activeFocusOnTab: true
    Keys.onSpacePressed: if (!event.isAutoRepeat) toggle()
    Keys.onReturnPressed: if (!event.isAutoRepeat) toggle()
    Keys.onEnterPressed: if (!event.isAutoRepeat) toggle()

    Accessible.role: Accessible.Button
    Accessible.name: label.text
    Accessible.checkable: true
    Accessible.checked: root.visibleEx
    Accessible.focusable: true
    Accessible.onPressAction: toggle()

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
