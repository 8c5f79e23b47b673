import QtQuick 2.7
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4

SpinBox {
    id: root

    // Emitted before the change is reported, so that a wrapper holding its own
    // copy of the value is up to date when the page's "get" reads it.
    signal valueTaken(real newValue)

    width: 65
    height: 30
    font.family: localFont.name
    font.pixelSize: 13

    style: SpinBoxStyle {
        // The style's left margin is half the text's height (9 pixels);
        // with it a five-digit value (65535) is 2 pixels wider than the
        // room left of the arrows and scrolls out of sight.
        padding.left: 4

        background: Rectangle {
            implicitWidth: 120
            implicitHeight: 20
            border.color: "gray"
            radius: 2
        }
    }

    onValueChanged: {
        valueTaken(value)
        mainWindow.commandParamsChanged(objectName)
    }
}
