import QtQuick 2.7
import FileSaveDialog 1.0
import "../JS/Utils.js" as JSUtils

CFileSaveDialog {
    id: root

    property var callback

    onAccepted: {
        if (callback)
            callback(JSUtils.getFileUrl(fileUrl))
    }
}
