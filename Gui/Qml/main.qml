import QtQuick 2.7
import QtQuick.Window 2.2

Window {
    id: mainWindow
    objectName: "mainWindow"
    width: 1024
    height: 700
    visible: false
    title: qsTr("QuorvilenConfig")
}
