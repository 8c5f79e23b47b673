import QtQuick 2.7
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4

SpinBox {
    id: root

    // Emitted before the change is reported, so that a wrapper holding its own
    // copy of the value is up to date when the page's "get" reads it.
    signal valueTaken(real newValue)

    width: 65
    height: 30
    font.family: localFont.name
    font.pixelSize: 13

    style: SpinBoxStyle {
        // The style's left margin is half the text's height (9 pixels);
        // with it a five-digit value (65535) is 2 pixels wider than the
        // room left of the arrows and scrolls out of sight.
        padding.left: 4

        background: Rectangle {
            implicitWidth: 120
            implicitHeight: 20
            border.color: "gray"
            radius: 2
        }
    }

    onValueChanged: {
        valueTaken(value)
        mainWindow.commandParamsChanged(objectName)
    }

    // Under the text and the arrows, which keep their own presses: a press
    // on the box's edge gives it the keyboard, as in Qt's own box. With no
    // wheel handler it passes the wheel on to what lies below: a value
    // changes only by the arrows, the keys or typing, never by a turn meant
    // to scroll the page, whether the box has the keyboard or not.
    MouseArea {
        id: pressArea
        z: -1
        anchors.fill: parent
        onPressed: if (root.activeFocusOnPress) root.forceActiveFocus()
    }

    // Qt's spin box lays a mouse area of its own over the whole box that
    // steps the value at every wheel event and keeps the event: a user who
    // only scrolled the page past a box changed its setting, and the page
    // stood still. That area is switched off; pressArea takes its presses.
    Component.onCompleted: {
        for (var i = 0; i < children.length; ++i) {
            var child = children[i]
            if (child !== pressArea && child.objectName === "" && child.scrollGestureEnabled !== undefined) {
                child.enabled = false
                return
            }
        }
        console.warn("SpinBoxCustom: the spin box has no wheel area of its own to switch off:", objectName)
    }
}
