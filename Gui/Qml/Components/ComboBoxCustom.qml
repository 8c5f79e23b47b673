import QtQuick 2.7
import QtQuick.Controls 2.0
import "../JS/Utils.js" as JSUtils

// The Controls 2 combo box already has a final currentValue of its own, so the
// box is wrapped and the wrapper carries the value the pages read.
Item {
    id: root

    property var callback
    property var modelsList: []
    property var currentValue
    property alias currentIndex: combo.currentIndex
    property alias count: combo.count
    property alias displayText: combo.displayText
    property alias background: combo.background
    property alias font: combo.font
    // The text of the label placed beside the box. Qt names a combo box by the
    // option it shows, so the label reaches assistive technology as the box's
    // description.
    property string description

    width: 200
    height: 30

    function takeValueAt(index) {
        if (index >= 0 && index < modelsList.length)
            currentValue = modelsList[index].value
    }

    function setCurrentValue(value, defaultIndex) {
        var index = JSUtils.findInModelsList(modelsList, value)
        if (index >= 0) {
            combo.currentIndex = index
            currentValue = value
        } else if (defaultIndex !== undefined && defaultIndex !== null
                   && defaultIndex >= 0 && defaultIndex < modelsList.length) {
            combo.currentIndex = defaultIndex
            // The entry's value, not the entry: a page's "get" would send the
            // object's text to the tracker.
            currentValue = modelsList[defaultIndex].value
        } else {
            // No option stands for this value: show none and keep the value as
            // it came, so sending the page back does not swap in option 0.
            combo.currentIndex = -1
            currentValue = (value === undefined || value === null) ? "" : value
        }
        mainWindow.commandParamsChanged(objectName)
    }

    onModelsListChanged: {
        combo.model = JSUtils.getModels(modelsList)
        takeValueAt(combo.currentIndex)
    }

    ComboBox {
        id: combo

        anchors.fill: parent
        font.family: localFont.name
        font.pixelSize: 12
        Accessible.description: root.description

        background: Rectangle {
            implicitWidth: 200
            implicitHeight: 30
            color: "white"
            radius: 5
        }

        // The style's own display is a one-line text input, which drops the
        // line breaks of the options written on several lines (the parking
        // and battery modes) and runs their words together.
        contentItem: Text {
            leftPadding: 12
            rightPadding: combo.indicator ? combo.indicator.width + combo.spacing : 0
            text: combo.displayText
            font: combo.font
            color: combo.palette.buttonText
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }

        // Only a user's pick arrives here: setting currentIndex from code
        // does not emit activated.
        onActivated: {
            root.takeValueAt(index)
            if (root.callback) {
                root.callback(root.currentValue)
                return
            }
            mainWindow.commandParamsChanged(root.objectName)
        }
    }

    Component.onCompleted: {
        combo.model = JSUtils.getModels(modelsList)
        takeValueAt(combo.currentIndex)
    }
}
