import QtQuick 2.7

Column {
    id: root

    // Entries { name, pic }: the title and the icon's URL.
    property alias model: repeater.model
    property alias count: repeater.count
    property int currentIndex: 0

    // The window selects page 0 itself on every connection; the marker follows.
    Connections {
        target: menuLoader
        function onCurrentPageChanged() { root.currentIndex = menuLoader.currentPage }
    }

    Repeater {
        id: repeater

        Rectangle {
            id: entry

            readonly property bool active: index === root.currentIndex

            width: mainWindow.widthSlice
            height: 32
            color: mainWindow.color

            Row {
                spacing: 4

                Rectangle {
                    width: 3
                    height: 32
                    color: "#80c342"
                    visible: entry.active
                }

                // The icons differ in width; a common box keeps the titles aligned.
                Item {
                    width: 26
                    height: 32

                    Image {
                        anchors.centerIn: parent
                        source: modelData.pic
                    }
                }

                StyledText {
                    y: 5
                    text: modelData.name
                    font.pixelSize: 14
                    font.bold: entry.active
                }
            }

            MouseArea {
                anchors.fill: parent
                onClicked: {
                    root.currentIndex = index
                    menuLoader.currentPage = index
                }
            }
        }
    }
}
