import QtQuick 2.7
import QtQuick.Controls 2.0

Button {
    id: root

    property var callback

    // The button's own click is what the keyboard (Space) and an
    // accessibility client's press action raise as well; a mouse area on top
    // would take the mouse's clicks only and leave those two dead.
    onClicked: {
        if (root.callback)
            root.callback()
    }

    // Controls 2 buttons answer Space only; Enter is what a keyboard user
    // tries first on a button. A held key repeats its press: one hold is one
    // click, as with Space, or a held Enter would send a command many times.
    Keys.onReturnPressed: if (!event.isAutoRepeat) root.clicked()
    Keys.onEnterPressed: if (!event.isAutoRepeat) root.clicked()

    // A label longer than the width a page gives the button goes on over
    // more lines inside it, and the button grows to hold them, rather than
    // running out of both ends into its neighbours.
    contentItem: StyledText {
        text: root.text
        font.bold: true
        font.pixelSize: 14
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
    }

    background: Rectangle {
        color: root.down ? "darkgreen" : "green"
    }
}
