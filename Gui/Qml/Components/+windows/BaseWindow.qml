import QtQuick 2.7
import QtQuick.Controls 2.0

ApplicationWindow {
    id: root

    property int widthSlice: width / 4
    property point clickPos: Qt.point(1, 1)

    color: "#000000"
    width: 680
    height: 720
    minimumWidth: 680
    maximumWidth: 680
    minimumHeight: 720
    maximumHeight: 720
    flags: Qt.Window | Qt.WindowSystemMenuHint | Qt.WindowMinimizeButtonHint | Qt.FramelessWindowHint

    // Without a system frame the window is moved by dragging anywhere on it.
    MouseArea {
        anchors.fill: parent
        onPressed: root.clickPos = Qt.point(mouse.x, mouse.y)
        onPositionChanged: {
            root.x += mouse.x - root.clickPos.x
            root.y += mouse.y - root.clickPos.y
        }
    }
}
