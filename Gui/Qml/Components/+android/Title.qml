import QtQuick 2.7

Text {
    font.family: localFont.name
    font.pixelSize: 12
    text: "Title"
}
