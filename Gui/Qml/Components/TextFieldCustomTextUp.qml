import QtQuick 2.7

Column {
    id: root

    property alias label: labelText.text
    // A copy of the field's text that takes undefined and numbers without
    // throwing (see TextFieldCustomTextRight).
    property var text: ""
    property alias validator: field.validator
    property alias objectName: field.objectName

    spacing: 5

    onTextChanged: {
        var shown = (text === undefined || text === null) ? "" : String(text)
        if (field.text !== shown)
            field.text = shown
        else if (text !== shown)
            text = shown
    }

    StyledText {
        id: labelText
        font.pixelSize: 11
    }

    TextFieldCustom {
        id: field
        Accessible.name: labelText.text
        onTextTaken: root.text = newText
    }
}
