import QtQuick 2.7

Item {
    id: root

    property string headerText
    // Content pages place their controls this far plus a distance of their own below the top.
    property int topMargin: 30

    anchors.fill: parent
    anchors.leftMargin: 10
    anchors.topMargin: 10

    HeaderPage {
        text: root.headerText
    }
}
