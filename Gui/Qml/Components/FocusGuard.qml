import QtQuick 2.12
import QtQuick.Window 2.2

// Keeps the keyboard where the user is. It lies over the whole window, above
// everything else, and is itself where the keyboard rests when no control
// has it: a plain item that answers no key.
//
// - A press anywhere that is not on the control holding the keyboard takes
//   the keyboard from that control before the press goes on: a click on a
//   label, the page, the header, the window or a menu entry leaves no
//   control behind that the next key or wheel would change. A control that
//   takes the keyboard on a press still takes it, after this. The control
//   gives up its text as on Tab, so what was typed stays.
// - The keyboard leaves a control as it is hidden, with its page, its
//   section or the whole connected area: Qt lets a hidden item keep the
//   keyboard, and keys then changed a setting on a page no longer shown.
Item {
    id: guard

    objectName: "focusGuard"

    function release() {
        guard.forceActiveFocus()
    }

    // The control an item with the keyboard belongs to: a spin box's inner
    // text with its arrows, say. Controls are what Tab stops at.
    function controlOf(item) {
        for (var up = item; up; up = up.parent) {
            if (up.activeFocusOnTab)
                return up
        }
        return item
    }

    function pressedAt(scenePoint) {
        var focused = guard.Window.activeFocusItem
        if (!focused || focused === guard)
            return
        var control = controlOf(focused)
        if (!control.contains(control.mapFromItem(null, scenePoint.x, scenePoint.y)))
            release()
    }

    // Sees every press in the window before the item under it does, and
    // takes none.
    PointHandler {
        acceptedButtons: Qt.AllButtons
        onActiveChanged: if (active) guard.pressedAt(point.scenePosition)
    }

    Connections {
        target: guard.Window.activeFocusItem
        ignoreUnknownSignals: true
        function onVisibleChanged() {
            if (!target.visible)
                guard.release()
        }
    }
}
