import QtQuick 2.7

// A check the tracker reports as an error code, 0 for none.
StateDevice {
    function setCurrentValue(v) {
        var ok = String(v) === "0"
        value = ok ? qsTr("OK") : qsTr("Ошибка")
        setValueFieldColor(ok ? "green" : "red")
    }
}
