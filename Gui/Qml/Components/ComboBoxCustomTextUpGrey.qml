import QtQuick 2.7

Column {
    id: root

    property alias label: labelText.text
    property alias callback: combo.callback
    property alias modelsList: combo.modelsList
    property alias objectName: combo.objectName
    property alias currentValue: combo.currentValue
    property alias currentIndex: combo.currentIndex

    function setCurrentValue(value, defaultIndex) {
        combo.setCurrentValue(value, defaultIndex)
    }

    spacing: 5

    StyledText {
        id: labelText
        font.pixelSize: 11
    }

    ComboBoxCustom {
        id: combo
        description: labelText.text
        width: 190
        boxHeight: 20
        background: Rectangle {
            implicitWidth: 190
            implicitHeight: 20
            color: "#B8B8B8"
            radius: 20
        }
    }
}
