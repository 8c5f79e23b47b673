import QtQuick 2.11
import QtQuick.Controls 2.0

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

    // The scrolling area and the bar's strip beside it, in the area's own
    // place.
    Item {
        id: reach
        x: flick.x
        y: flick.y
        width: bar.x + bar.width - flick.x
        height: flick.height
        visible: false
    }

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
        // Qt offers a wheel turn only to the items under the pointer, and
        // the bar lies outside the area: the area answers for the bar's
        // strip as well, so the wheel over the bar reaches it and scrolls the
        // page as far as over the rows. The bar ignores the wheel and keeps
        // its presses, being above.
        containmentMask: reach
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
}
