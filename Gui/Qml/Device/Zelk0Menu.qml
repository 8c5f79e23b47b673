import QtQuick 2.7
import "../Components"

Menu {
    model: [
        { name: qsTr("Подключение"), pic: "qrc:/images/Gui/Qml/Images/Menu/manu_track.png" }
    ]
}
