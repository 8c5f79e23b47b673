import QtQuick 2.7

// A switch: a non-negative number, 0 for off.
StateDevice {
    function setCurrentValue(v) {
        var text = v === undefined || v === null ? "" : String(v).trim()
        var number = Number(text)
        if (text === "" || isNaN(number) || number < 0) {
            value = ""
            return
        }
        value = number !== 0 ? qsTr("Вкл") : qsTr("Выкл")
        setValueFieldColor(number !== 0 ? "green" : "red")
    }
}
