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

    // A wheel turn short of a whole notch, kept for the next event: a fine
    // wheel or a touchpad turns one notch in several events.
    property real wheelRest: 0

    // The scrolling area the box stands in, if any.
    function scrollingArea() {
        for (var up = parent; up; up = up.parent) {
            if (up.flicking !== undefined && up.contentY !== undefined)
                return up
        }
        return null
    }

    // The wheel over a box the user has not clicked into or tabbed to
    // scrolls the page; once the box has the keyboard, it steps the value as
    // the arrows do, a step per notch. While the page still moves from a
    // scroll, the wheel goes on scrolling it: a focused box that slid under
    // the pointer on the way would otherwise stop the page there and step.
    // Refusing the event lets Qt offer it to the items below the pointer,
    // the page's scrolling area among them.
    function takeWheel(wheel) {
        var area = scrollingArea()
        if (!activeFocus || (area && area.moving) || (wheel.angleDelta.y === 0 && wheel.pixelDelta.y === 0)) {
            wheelRest = 0
            wheel.accepted = false
            return
        }
        wheelRest += wheel.angleDelta.y
        for (; wheelRest >= 120; wheelRest -= 120)
            __increment()
        for (; wheelRest <= -120; wheelRest += 120)
            __decrement()
    }

    // Under the text and the arrows, which keep their own presses: a press
    // on the box's edge gives it the keyboard, as in Qt's own box.
    MouseArea {
        id: wheelArea
        z: -1
        anchors.fill: parent
        onPressed: if (root.activeFocusOnPress) root.forceActiveFocus()
        onWheel: root.takeWheel(wheel)
    }

    // Qt's spin box lays a mouse area of its own over the whole box that
    // steps the value at every wheel event and keeps the event: a user who
    // only scrolled the page past a box changed its setting, and the page
    // stood still. That area is switched off; wheelArea does its work.
    Component.onCompleted: {
        for (var i = 0; i < children.length; ++i) {
            var child = children[i]
            if (child !== wheelArea && child.objectName === "" && child.scrollGestureEnabled !== undefined) {
                child.enabled = false
                return
            }
        }
        console.warn("SpinBoxCustom: the spin box has no wheel area of its own to switch off:", objectName)
    }
}
