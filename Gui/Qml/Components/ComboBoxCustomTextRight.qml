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

    ComboBoxCustom {
        id: combo
        description: labelText.text
    }

    StyledText {
        id: labelText
        anchors.verticalCenter: combo.verticalCenter
        font.pixelSize: 13
    }
}
