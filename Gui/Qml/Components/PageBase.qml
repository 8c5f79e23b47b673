import QtQuick 2.12
import QtQuick.Controls 2.0
import QtQuick.Window 2.2

// The skeleton of every device page: the header, then the page's rows in one
// column that scrolls when it is taller than the page. A page file declares
// only its rows (and its set<CMD>/get<CMD> functions); whatever it declares
// as children lands in the column, in order.
//
//     import "../Components"
//     import "../JS/Params.js" as Params
//
//     PageBase {
//         objectName: "pageTrack"
//         headerText: qsTr("...")
//         SpinBoxCustomTextRight { id: ovsp0; objectName: "OVSP"; label: qsTr("...") }
//         function setOVSP(params) { Params.fill([ovsp0, ovsp1], params) }
//         function getOVSP() { return Params.read([ovsp0, ovsp1]) }
//     }
//
// Rows that stand side by side go into a Row or Grid of their own inside the
// column; a section that hides is one Column whose visible follows its header.
Item {
    id: root

    property string headerText
    // Distance from the top of the page to its first row. A header of two
    // lines needs 45 to stay clear of what scrolls below it.
    property int topMargin: 30
    property alias spacing: column.spacing
    // The page area of the window, whose sizes the pages' own areas are
    // drawn from: the page stands 10 inside the frame's panel, and the panel
    // 10 inside the page area, so the page area is 30 wider and higher.
    readonly property real placeWidth: width + 30
    readonly property real placeHeight: height + 30
    // The scrolling area: the page area's width less 40, which leaves the
    // page the same margin on the right as on the left; high enough to reach
    // the page's bottom unless a page says otherwise.
    property real areaHeight: height - flick.y
    // The page's own contents. Items are laid out by the column; objects that
    // are not items (models, dialogs) are only kept alive by it.
    default property alias content: column.data
    // The flickable, for a page that scrolls to a row itself.
    property alias flickable: flick
    property alias scrollBar: bar

    // The scrolling area begins this far above the first row: a label beside
    // a control stands taller than it, and at the very top of the area the
    // part above the control would be cut off for good.
    readonly property int headroom: 6

    anchors.fill: parent
    anchors.leftMargin: 10
    anchors.topMargin: 10

    HeaderPage {
        text: root.headerText
    }

    Flickable {
        id: flick

        y: root.topMargin - root.headroom
        width: root.placeWidth - 40
        height: root.areaHeight
        contentWidth: width
        contentHeight: column.height + 10
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        // The bar stands in the page's right margin, beside the area rather
        // than on it, so no row ever lies under it; it stays out of the way
        // while everything fits.
        ScrollBar.vertical: ScrollBarEx {
            id: bar
            parent: root
            x: flick.x + flick.width
            y: flick.y
            height: flick.height
            visible: flick.contentHeight > flick.height
        }

        Column {
            id: column
            width: flick.width
            topPadding: root.headroom
            spacing: 10
        }
    }

    // The rows' margin to the area's edges when a control is brought into
    // view.
    readonly property int viewMargin: headroom

    // The control and the label it is read with: a control on a row of a
    // labelled component goes with that component, a check box carries its
    // own text.
    function labelledRowOf(item) {
        for (var up = item; up && up !== column; up = up.parent) {
            if (up.label !== undefined)
                return up
        }
        return item
    }

    function holds(item) {
        for (var up = item; up; up = up.parent) {
            if (up === column)
                return true
        }
        return false
    }

    // Scrolls the page as little as it takes to show a control of its rows
    // whole, with its label where the row fits, as a scroll area of Qt
    // Widgets does for the widget that takes the focus.
    function bringIntoView(item) {
        if (!item || !root.visible || !holds(item))
            return
        var row = labelledRowOf(item)
        var shown = row.height <= flick.height - 2 * viewMargin ? row : item
        var top = shown.mapToItem(flick.contentItem, 0, 0).y
        var bottom = top + shown.height
        var to = flick.contentY
        if (top < to + viewMargin || shown.height > flick.height - 2 * viewMargin)
            to = top - viewMargin
        else if (bottom > to + flick.height - viewMargin)
            to = bottom - flick.height + viewMargin
        to = Math.max(0, Math.min(to, flick.contentHeight - flick.height))
        if (Math.abs(to - flick.contentY) < 0.5)
            return
        flick.cancelFlick()
        flick.contentY = to
    }

    // The control that took the keyboard while a press went on: a click
    // brings it into view once the press is over, or the control would slip
    // from under the pointer before the release, and a check box clicked at
    // the area's edge would not toggle.
    property Item focusedInPress: null

    function followFocus() {
        var item = root.Window.activeFocusItem
        if (!item || !holds(item))
            return
        if (press.active)
            focusedInPress = item
        else
            bringIntoView(item)
    }

    Connections {
        target: root.Window.window
        function onActiveFocusItemChanged() { root.followFocus() }
    }

    // Over the whole page place, the frame around the page included, and
    // above everything on it: the wheel scrolls the page wherever the
    // pointer is on it, over the header, the margins and the bar too.
    WheelScroller {
        id: wheel
        objectName: "pageWheel"
        x: -20
        y: -20
        width: root.placeWidth
        height: root.placeHeight
        z: 1
        area: flick

        // Sees every press on the page before the control under it does,
        // and takes none. (On the wheel's own area the handler would make
        // it take the presses.)
        Item {
            anchors.fill: parent

            PointHandler {
                id: press
                acceptedButtons: Qt.AllButtons
                onActiveChanged: {
                    if (active || !root.focusedInPress)
                        return
                    var item = root.focusedInPress
                    root.focusedInPress = null
                    // After the release has reached the control.
                    Qt.callLater(function () {
                        if (item === root.Window.activeFocusItem)
                            root.bringIntoView(item)
                    })
                }
            }
        }
    }
}
