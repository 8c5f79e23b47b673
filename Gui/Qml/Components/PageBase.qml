import QtQuick 2.7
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
    // Distance from the top of the page to its first row.
    property int topMargin: 30
    property alias spacing: column.spacing
    // The page's own contents. Items are laid out by the column; objects that
    // are not items (models, dialogs) are only kept alive by it.
    default property alias content: column.data
    // The flickable, for a page that scrolls to a row itself.
    property alias flickable: flick
    property alias scrollBar: bar

    anchors.fill: parent
    anchors.leftMargin: 10
    anchors.topMargin: 10

    HeaderPage {
        text: root.headerText
    }

    Flickable {
        id: flick

        anchors.fill: parent
        anchors.topMargin: root.topMargin
        contentWidth: width
        contentHeight: column.height + 10
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        // The bar stays out of the way while everything fits.
        ScrollBar.vertical: ScrollBarEx {
            id: bar
            visible: flick.contentHeight > flick.height
        }

        Column {
            id: column
            width: flick.width - 20
            spacing: 10
        }
    }
}
