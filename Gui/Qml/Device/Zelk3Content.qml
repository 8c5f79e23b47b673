import QtQuick 2.7
import QtQuick.Layouts 1.3

// The model's pages in the order of its menu entries. Each page is loaded by
// name, so a page that is not built yet leaves its place empty with a warning
// instead of keeping the whole model from loading.
StackLayout {
    id: content

    currentIndex: mainWindow.currentPage

    Repeater {
        model: ["PageConnetion", "PageSim", "PageTrack", "PagePeriph", "PageOWScan", "PageBLScan", "PageAlarm", "PageMessages", "PageRoaming", "PageWorkMode", "PageService", "PageState", "PageConsole"]

        Loader {
            objectName: "pageLoader_" + modelData
            source: modelData + ".qml"
            onStatusChanged: {
                if (status === Loader.Error)
                    console.warn("Page is not available:", modelData)
            }
        }
    }
}
