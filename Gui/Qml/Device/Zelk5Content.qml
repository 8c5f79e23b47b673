import QtQuick 2.7
import QtQuick.Layouts 1.3

// The model's pages in the order of its menu entries. Each place is written
// out rather than made by a Repeater: a Repeater's items have no owner in the
// object tree, and the bridge, which looks pages up there by name, would
// never find them.
StackLayout {
    id: content

    currentIndex: mainWindow.currentPage

    PagePlace { page: "PageConnetion" }
    PagePlace { page: "PageSim" }
    PagePlace { page: "PageTrack" }
    PagePlace { page: "PageAlarm" }
    PagePlace { page: "PageMessages" }
    PagePlace { page: "PageRoaming" }
    PagePlace { page: "PageWorkMode" }
    PagePlace { page: "PageService" }
    PagePlace { page: "PageState" }
    PagePlace { page: "PageConsole" }
}
