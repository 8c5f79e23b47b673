import QtQuick 2.7
import QtQuick.Controls 2.0

Button {
    id: root

    property var callback

    contentItem: StyledText {
        text: root.text
        font.bold: true
        font.pixelSize: 14
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    background: Rectangle {
        id: buttonBackground
        color: "green"
    }

    MouseArea {
        anchors.fill: parent
        onPressed: buttonBackground.color = "darkgreen"
        onReleased: buttonBackground.color = "green"
        onCanceled: buttonBackground.color = "green"
        onClicked: {
            if (root.callback)
                root.callback()
        }
    }
}
