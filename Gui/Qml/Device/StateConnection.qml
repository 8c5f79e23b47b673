import QtQuick 2.7
import "../Components"
import "../JS/Params.js" as Params

// The SIM card, the GSM level and the state of each server connection.
Grid {
    columns: 1
    leftPadding: 20
    spacing: 10

    StateDeviceOkError { id: sim; label: qsTr("Сим карта") }
    StateDevice { id: gsmLevel; label: qsTr("Уровень GSM (0-31 ед.)") }
    StateDeviceServer {
        id: mainServer
        label: qsTr("Сервер основной")
        labelWidth: 140
        valueWidth: 200
        textAlignment: TextInput.AlignLeft
    }
    StateDeviceServer {
        id: extraServer
        label: qsTr("Сервер доп.")
        labelWidth: 140
        valueWidth: 200
        textAlignment: TextInput.AlignLeft
    }
    StateDeviceServer {
        id: configServer
        label: qsTr("Сервер конфиг.")
        labelWidth: 140
        valueWidth: 200
        textAlignment: TextInput.AlignLeft
    }

    function statGS(params) {
        Params.fill([null, null, gsmLevel, null, null, null, configServer, mainServer, extraServer], params)
    }
    function statDG(params) { Params.fill([null, null, null, null, null, sim], params) }
}
