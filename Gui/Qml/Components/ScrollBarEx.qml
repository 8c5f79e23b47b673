import QtQuick 2.7
import QtQuick.Controls 2.0

ScrollBar {
    id: root

    orientation: Qt.Vertical
    size: 0.3
    position: 0.2
    active: true
    opacity: 1

    contentItem: Rectangle {
        implicitWidth: 6
        implicitHeight: 100
        radius: width / 2
        color: root.pressed ? "#81e889" : "#c2f4c6"
    }
}
