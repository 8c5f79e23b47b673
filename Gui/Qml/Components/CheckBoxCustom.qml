import QtQuick 2.7
import QtQuick.Controls 2.0

CheckBox {
    id: root

    // Free for the page, for example the bit this box stands for in a mask.
    property int number: 0

    checked: false
    leftPadding: 0

    indicator: Rectangle {
        implicitWidth: 20
        implicitHeight: 20
        x: root.leftPadding
        y: (root.height - height) / 2
        radius: 3
        border.color: root.down ? "#17a81a" : "#21be2b"

        Rectangle {
            x: 5
            y: 5
            width: 10
            height: 10
            radius: 2
            color: root.down ? "green" : "darkgreen"
            visible: root.checked
        }
    }

    contentItem: Text {
        text: root.text
        font.family: localFont.name
        // The size of the system font the window was drawn for.
        font.pixelSize: 12
        color: "white"
        opacity: root.enabled ? 1.0 : 0.3
        verticalAlignment: Text.AlignVCenter
        leftPadding: 30
    }

    onCheckedChanged: mainWindow.commandParamsChanged(objectName)
}
