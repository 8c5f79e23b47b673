import QtQuick 2.7

// Takes every turn of the wheel over the place it covers and scrolls by a
// steady step: a notch moves the scrolling area the desktop's lines per
// notch, 20 pixels a line, and a touchpad's stroke moves it by its own
// pixels. A Flickable left to itself turns each notch into a flick that runs
// on and gains speed from the notches before it: three quick notches threw a
// page past a thousand pixels.
//
// Nothing below this place gets the wheel: a control under the pointer never
// steps its value, whatever it would do with a wheel of its own.
//
// The scrolling areas under the pointer inside `area` (a console's output, a
// device list) go first, innermost first, each while it can still move that
// way; then `area` itself. Over no area that can move, the turn is spent.
MouseArea {
    id: root

    // The outermost scrolling area of this place, a Flickable.
    property Item area
    // Pixels a notch moves an area.
    property real notchStep: (Qt.styleHints.wheelScrollLines > 0 ? Qt.styleHints.wheelScrollLines : 3) * 20

    // Only the wheel: presses and hovering go on to what lies below.
    acceptedButtons: Qt.NoButton

    function isScrollingArea(item) {
        return item.contentY !== undefined && item.flickableDirection !== undefined
    }

    // The scrolling areas under a point of this item, innermost first.
    function areasAt(x, y) {
        if (!area || !area.visible)
            return []
        var found = [area]
        var at = area.mapFromItem(root, x, y)
        if (at.x < 0 || at.y < 0 || at.x >= area.width || at.y >= area.height)
            return found
        for (var item = area;;) {
            var child = item.childAt(at.x, at.y)
            if (!child || child === root)
                break
            at = child.mapFromItem(item, at.x, at.y)
            item = child
            if (isScrollingArea(item))
                found.unshift(item)
        }
        return found
    }

    // Moves a scrolling area by pixels, down for more than 0, as far as its
    // content goes; false when it is already at that end.
    function scrollBy(flickable, pixels) {
        var first = flickable.originY - flickable.topMargin
        var last = Math.max(first, flickable.originY + flickable.contentHeight + flickable.bottomMargin - flickable.height)
        var to = Math.max(first, Math.min(last, flickable.contentY + pixels))
        if (Math.abs(to - flickable.contentY) < 0.5)
            return false
        flickable.cancelFlick()
        flickable.contentY = to
        return true
    }

    // The pixels a turn moves the content, down for more than 0.
    function travelOf(wheel) {
        if (wheel.pixelDelta.y !== 0)
            return -wheel.pixelDelta.y
        return -wheel.angleDelta.y / 120 * notchStep
    }

    onWheel: {
        wheel.accepted = true
        var pixels = travelOf(wheel)
        if (pixels === 0)
            return
        var areas = areasAt(wheel.x, wheel.y)
        for (var i = 0; i < areas.length; ++i) {
            if (scrollBy(areas[i], pixels))
                return
        }
    }
}
