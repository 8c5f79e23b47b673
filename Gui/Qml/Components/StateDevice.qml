import QtQuick 2.7

// One value of the tracker's live state: its label and the value beside it,
// which a user can select and copy but not change. The variants turn the
// tracker's raw value into what is shown; this one shows it as it comes.
Row {
    id: root

    property alias label: labelText.text
    property alias labelWidth: labelText.width
    property alias value: valueField.text
    property alias valueWidth: valueField.width
    property alias textAlignment: valueField.horizontalAlignment
    // The colours in use: a value's colour says whether it is good or bad,
    // and whoever reads the field needs that as much as its text.
    readonly property alias valueColor: valueField.color
    readonly property alias labelColor: labelText.color
    property color colorOff: "#464451"
    property color colorOn: "white"

    spacing: 5

    // A label longer than its width wraps onto further lines instead of
    // running into the value beside it.
    StyledText {
        id: labelText
        width: 80
        color: "white"
        wrapMode: Text.WordWrap
    }

    TextInput {
        id: valueField
        width: 140
        color: "white"
        font.family: localFont.name
        font.pixelSize: 12
        horizontalAlignment: TextInput.AlignHCenter
        readOnly: true
        selectByMouse: true
        mouseSelectionMode: TextInput.SelectWords
        Accessible.name: root.label
    }

    function setValueFieldColor(color) {
        valueField.color = color
    }

    // A label whose field holds nothing is dimmed.
    function setOnOFFLabelFieldColor() {
        labelText.color = root.value !== "" ? colorOn : colorOff
    }
}
