import QtQuick 2.7

// The place of one page of a model, loaded from the page's file by name. A
// page that is not built yet leaves its place empty and says so in the log,
// instead of keeping the whole model from loading.
Loader {
    property string page

    objectName: "pageLoader_" + page
    source: page === "" ? "" : page + ".qml"
    onStatusChanged: {
        if (status === Loader.Error)
            console.warn("Page is not available:", page)
    }
}
