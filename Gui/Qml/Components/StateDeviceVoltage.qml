import QtQuick 2.7

// A voltage sent in hundredths of a volt. With a threshold, the value turns
// red at or below it and green above.
StateDevice {
    property int minThreshold: 0
    property int maxValue: 4500

    function setCurrentValue(v) {
        var text = v === undefined || v === null ? "" : String(v)
        var number = text === "" ? 0 : Number(text)
        value = text !== "" && number <= maxValue ? (number / 100) + qsTr("В") : ""
        if (minThreshold !== 0)
            setValueFieldColor(isNaN(number) || number <= minThreshold ? "red" : "green")
    }
}
