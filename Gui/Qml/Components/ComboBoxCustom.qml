import QtQuick 2.7
import QtQuick.Controls 2.3
import QtQuick.Window 2.2
import QtQuick.Templates 2.3 as T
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
    // The box's height while every option fits on one line. An option that
    // takes more lines makes the box as high as they are, whichever option
    // is chosen: a box that changed its height with the choice would move
    // the rows around it at every pick.
    property real boxHeight: 30

    // The tallest option as the box lays it out, and whether it takes more
    // than one line.
    property real tallestOption: 0
    property bool severalLines: false

    function measureOptions() {
        var tallest = 0
        var several = false
        for (var i = 0; i < optionSizes.count; ++i) {
            var option = optionSizes.itemAt(i)
            if (!option)
                continue
            tallest = Math.max(tallest, option.implicitHeight)
            several = several || option.lineCount > 1
        }
        tallestOption = tallest
        severalLines = several
    }

    width: 200
    // A pixel above and below the lines keeps them off the box's edge.
    height: severalLines ? Math.max(boxHeight, tallestOption + 2) : boxHeight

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

        // The style's arrows, where the style draws them, in an item no wider
        // than they are: the style's own item is 40 pixels wide, mostly
        // blank, and the text had to stop at its edge, 14 pixels short of
        // the arrows; the battery mode's "данных от датчика движения" then
        // broke onto a line of its own.
        indicator: Image {
            x: combo.width - width - 14
            y: (combo.height - height) / 2
            width: 12
            fillMode: Image.Pad
            source: "qrc:/qt-project.org/imports/QtQuick/Controls.2/images/double-arrow.png"
            opacity: combo.enabled ? 1 : 0.3
        }
        // Up to 4 pixels short of the arrows.
        rightPadding: 14 + 12 + 4

        // The style's own display is a one-line text input, which drops the
        // line breaks of the options written on several lines (the parking
        // and battery modes) and runs their words together. The control's
        // padding keeps the text clear of the arrows; an option too long for
        // the rest of the box goes on over more lines rather than ending in
        // "…", where options that differ only at their end would look the
        // same.
        contentItem: Text {
            id: shown
            leftPadding: 12
            rightPadding: 0
            text: combo.displayText
            font: combo.font
            color: combo.palette.buttonText
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
        }

        // The list's entries wrap like the box's text, in the window's font;
        // the chosen one is bold, as the style marks it.
        delegate: ItemDelegate {
            width: ListView.view ? ListView.view.width : combo.width
            text: modelData
            highlighted: combo.highlightedIndex === index

            contentItem: Text {
                text: modelData
                font.family: combo.font.family
                font.pixelSize: combo.font.pixelSize
                font.bold: combo.currentIndex === index
                color: parent.highlighted ? combo.palette.highlightedText : combo.palette.text
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.Wrap
            }
        }

        // The style's list, with two changes. While it is open the rest of
        // the window takes no input: the wheel beside the list turned the
        // page under it, which carried the box out of sight while the list
        // stayed pinned at the window's edge, and a click in it set a box
        // the user no longer saw. A click beside the list closes it, as
        // before. And the wheel moves the list by the window's steady step.
        popup: T.Popup {
            y: combo.height
            width: combo.width
            height: Math.min(contentItem.implicitHeight, combo.Window.height - topMargin - bottomMargin)
            topMargin: 6
            bottomMargin: 6
            modal: true
            dim: false

            onAboutToShow: root.revealBox()

            contentItem: ListView {
                clip: true
                implicitHeight: contentHeight
                model: combo.delegateModel
                currentIndex: combo.highlightedIndex
                highlightMoveDuration: 0
                // The wheel moves it from below, by the steady step; its own
                // flick would run on.
                interactive: false

                ScrollIndicator.vertical: ScrollIndicator {}

                Rectangle {
                    z: 10
                    width: parent.width
                    height: parent.height
                    color: "transparent"
                    border.color: combo.palette.mid
                }
            }

            background: Rectangle {
                color: combo.palette.window

                // Under the list, which passes the wheel on to it.
                WheelScroller {
                    anchors.fill: parent
                    area: combo.popup.contentItem
                }
            }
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

    // The box is shown whole before its list opens below it: the list is
    // placed by the box, and a page moved later would move the box under an
    // open list.
    function revealBox() {
        for (var up = root.parent; up; up = up.parent) {
            if (typeof up.bringIntoView === "function") {
                up.bringIntoView(combo)
                return
            }
        }
    }

    // Each option laid out unseen as the box would show it: the tallest sets
    // the box's height.
    Item {
        visible: false

        Repeater {
            id: optionSizes
            model: combo.model
            onCountChanged: root.measureOptions()

            Text {
                width: shown.width
                leftPadding: shown.leftPadding
                rightPadding: shown.rightPadding
                wrapMode: shown.wrapMode
                font: combo.font
                text: modelData
                onImplicitHeightChanged: root.measureOptions()
                onLineCountChanged: root.measureOptions()
            }
        }
    }

    Component.onCompleted: {
        combo.model = JSUtils.getModels(modelsList)
        takeValueAt(combo.currentIndex)
    }
}
