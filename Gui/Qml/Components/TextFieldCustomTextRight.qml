import QtQuick 2.7

Row {
    id: root

    property alias label: labelText.text
    // Not an alias of the field's text: a value missing from the tracker's
    // answer (undefined) would throw there and leave the page's later
    // controls unset. Numbers are shown as text.
    property var text: ""
    property alias validator: field.validator
    property alias objectName: field.objectName
    property alias placeholder: field.placeholderText
    property alias callback: field.callback
    property alias echoMode: field.echoMode

    spacing: 10

    onTextChanged: {
        var shown = (text === undefined || text === null) ? "" : String(text)
        if (field.text !== shown)
            field.text = shown
        else if (text !== shown)
            text = shown
    }

    // Both on the row's middle line: a label taller than the control
    // centred on the control alone would reach above the row, into the row
    // before it or out of a scrolling area's top.
    TextFieldCustom {
        id: field
        anchors.verticalCenter: parent.verticalCenter
        Accessible.name: labelText.text
        placeholderText: "+"
        onTextTaken: root.text = newText
    }

    StyledText {
        id: labelText
        anchors.verticalCenter: parent.verticalCenter
        font.pixelSize: 13
    }
}
