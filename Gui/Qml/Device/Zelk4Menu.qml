import QtQuick 2.7
import "../Components"

Menu {
    model: [
        { name: qsTr("Подключение"), pic: "qrc:/images/Gui/Qml/Images/Menu/manu_track.png" },
        { name: qsTr("Настройки SIM"), pic: "qrc:/images/Gui/Qml/Images/Menu/menu_connection.png" },
        { name: qsTr("Трек"), pic: "qrc:/images/Gui/Qml/Images/Menu/manu_track.png" },
        { name: qsTr("Периферия"), pic: "qrc:/images/Gui/Qml/Images/Menu/menu_periph.png" },
        { name: qsTr("1-Wire"), pic: "qrc:/images/Gui/Qml/Images/Menu/menu_iButton.png" },
        { name: qsTr("Bluetooth"), pic: "qrc:/images/Gui/Qml/Images/Menu/manu_bluetooth.png" },
        { name: qsTr("Тревожная кнопка"), pic: "qrc:/images/Gui/Qml/Images/Menu/menu_alarm.png" },
        { name: qsTr("Сообщения"), pic: "qrc:/images/Gui/Qml/Images/Menu/menu_messages.png" },
        { name: qsTr("Роуминг"), pic: "qrc:/images/Gui/Qml/Images/Menu/menu_roaming.png" },
        { name: qsTr("Режим работы"), pic: "qrc:/images/Gui/Qml/Images/Menu/menu_trafic.png" },
        { name: qsTr("Служебные"), pic: "qrc:/images/Gui/Qml/Images/Menu/menu_service.png" },
        { name: qsTr("Текущее состояние"), pic: "qrc:/images/Gui/Qml/Images/Menu/menu_state.png" },
        { name: qsTr("Консоль"), pic: "qrc:/images/Gui/Qml/Images/Menu/menu_terminal.png" }
    ]
}
