import QtQuick 2.7
import QtQuick.Controls 2.0

TextField {
    id: root

    property var callback

    // Emitted before the change is reported, so that a wrapper holding its own
    // copy of the text is up to date when the page's "get" reads it.
    signal textTaken(string newText)

    font.family: localFont.name
    font.pixelSize: 14
    selectByMouse: true
    // A password shows as this mark per character. The window's font has
    // no black circle, Qt's usual mark, which another font then draws about
    // twice as wide: a twenty-character password overran its field, and the
    // marks told a wrong length.
    passwordCharacter: "•"

    background: Rectangle {
        implicitWidth: 200
        implicitHeight: 40
        color: "white"
        radius: 5
    }

    onTextChanged: {
        textTaken(text)
        if (objectName === "")
            return
        mainWindow.commandParamsChanged(objectName)
        if (callback)
            callback(text)
    }
}
