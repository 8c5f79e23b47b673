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

            function select() {
                root.currentIndex = index
                menuLoader.currentPage = index
            }

            width: mainWindow.widthSlice
            height: 32
            color: mainWindow.color

            activeFocusOnTab: true
            Keys.onSpacePressed: select()
            Keys.onReturnPressed: select()
            Keys.onEnterPressed: select()

            Accessible.role: Accessible.PageTab
            Accessible.name: modelData.name
            Accessible.selectable: true
            Accessible.selected: entry.active
            Accessible.focusable: true
            Accessible.onPressAction: select()

            Row {
                spacing: 4

                Rectangle {
                    width: 3
                    height: 32
                    color: "#80c342"
                    visible: entry.active
                }

                Image {
                    source: modelData.pic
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
                onClicked: entry.select()
            }
        }
    }
}
