import QtQuick 2.7

Row {
    id: root

    property alias label: labelText.text
    property alias callback: combo.callback
    property alias modelsList: combo.modelsList
    property alias objectName: combo.objectName
    property alias heightComboBox: combo.boxHeight
    property alias currentValue: combo.currentValue
    property alias currentIndex: combo.currentIndex

    function setCurrentValue(value, defaultIndex) {
        combo.setCurrentValue(value, defaultIndex)
    }

    spacing: 10

    // Both on the row's middle line: a label taller than the control
    // centred on the control alone would reach above the row, into the row
    // before it or out of a scrolling area's top.
    ComboBoxCustom {
        id: combo
        anchors.verticalCenter: parent.verticalCenter
        description: labelText.text
    }

    StyledText {
        id: labelText
        anchors.verticalCenter: parent.verticalCenter
        font.pixelSize: 13
    }
}
