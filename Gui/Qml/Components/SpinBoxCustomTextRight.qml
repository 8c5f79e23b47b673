import QtQuick 2.7

Row {
    id: root

    property alias label: labelText.text
    // Pages hand over the tracker's texts; the spin box's own value throws on
    // a text, so this copy takes any value and passes the spin box a number.
    // What is not a number leaves the spin box as it was.
    property var value: 0
    property alias objectName: spin.objectName
    property alias maxValue: spin.maximumValue
    property alias minValue: spin.minimumValue

    function toNumber(input) {
        if (typeof input === "number")
            return input
        if (typeof input !== "string")
            return NaN
        var trimmed = input.trim()
        if (!/^[-+]?[0-9]+(\.[0-9]+)?$/.test(trimmed))
            return NaN
        return Number(trimmed)
    }

    spacing: 5

    onValueChanged: {
        var number = toNumber(value)
        if (!isNaN(number) && number !== spin.value)
            spin.value = number
        // Clamped to the range, or refused: the copy shows what the box holds.
        if (value !== spin.value)
            value = spin.value
    }

    // Both on the row's middle line: a label taller than the control
    // centred on the control alone would reach above the row, into the row
    // before it or out of a scrolling area's top.
    SpinBoxCustom {
        id: spin
        anchors.verticalCenter: parent.verticalCenter
        // The box would otherwise be named by the number it shows.
        Accessible.name: labelText.text
        minimumValue: 0
        maximumValue: 9999
        onValueTaken: root.value = newValue
    }

    StyledText {
        id: labelText
        anchors.verticalCenter: parent.verticalCenter
        font.pixelSize: 12
    }
}
