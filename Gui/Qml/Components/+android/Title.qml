import QtQuick 2.7

Text {
    text: "Title"
}
