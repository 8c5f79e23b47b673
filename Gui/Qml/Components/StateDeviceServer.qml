import QtQuick 2.7

// The state of the connection to one server, sent as a number from 0 to 10.
StateDevice {
    // Per state number: the text shown and its colour. The REZERV texts are
    // the tracker's own reserved states and are shown as they are.
    readonly property var states: [
        ["", "red"],
        ["REZERV1", "red"],
        [qsTr("Связь не активна"), "red"],
        [qsTr("Cвязь с сервером не установлена"), "red"],
        [qsTr("Получен IP"), "yellow"],
        ["REZERV5", "red"],
        [qsTr("Соединяемся"), "yellow"],
        ["REZERV7", "red"],
        [qsTr("Ожидание сервера"), "yellow"],
        ["REZERV9", "red"],
        [qsTr("Связь с сервером установлена"), "green"]
    ]

    function setCurrentValue(v) {
        var text = v === undefined || v === null ? "" : String(v)
        // Digits only: Number() would read "0x4" or "4.0" as a state the
        // tracker never sent.
        var number = /^[0-9]+$/.test(text) ? Number(text) : -1
        var known = number >= 0 && number < states.length
        // A state this table has no text for shows what came, as a fault.
        value = known ? states[number][0] : text
        setValueFieldColor(known ? states[number][1] : "red")
    }
}
