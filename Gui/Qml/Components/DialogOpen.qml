import QtQuick 2.7
import QtQuick.Dialogs 1.1
import "../JS/Utils.js" as JSUtils

FileDialog {
    id: root

    property var callback

    selectMultiple: false
    selectFolder: false
    selectExisting: true

    onAccepted: {
        if (callback)
            callback(JSUtils.getFileUrl(fileUrl))
    }
}
