import QtQuick 2.7
import "../Components"
import "../JS/Params.js" as Params

// Temperatures of the 1-Wire sensors and the last key read.
Grid {
    id: root

    columns: 2
    leftPadding: 30
    spacing: 10

    // The left column keeps 80 and 140 for the red "value unavailable" and
    // the key's sixteen digits; the right column holds only the key's printed
    // number, at most nine characters, and takes what the page's area has
    // left, most of it for its label.
    StateDevice { id: temperature1; label: qsTr("Температура 1") }
    Item { width: keyText.width; height: temperature1.height }
    StateDevice { id: temperature2; label: qsTr("Температура 2") }
    Item { width: keyText.width; height: temperature1.height }
    StateDevice { id: temperature3; label: qsTr("Температура 3") }
    Item { width: keyText.width; height: temperature1.height }
    StateDevice { id: temperature4; label: qsTr("Температура 4") }
    Item { width: keyText.width; height: temperature1.height }
    Item { width: temperature1.width; height: temperature1.height }
    Item { width: keyText.width; height: temperature1.height }
    StateDevice { id: keyId; label: qsTr("Метка") }
    StateDevice { id: keyText; label: qsTr("Текстовый формат"); labelWidth: 100; valueWidth: 70 }

    // Hundredths of a degree Celsius; -32768 when the sensor gives none.
    function showTemperature(field, v) {
        if (v === undefined)
            return
        var text = String(v).trim()
        // Whole numbers only: Number() would also take "0x10", "1e3" or
        // "Infinity", which are garbled values and no temperature.
        var hundredths = /^-?[0-9]+$/.test(text) ? Number(text) : NaN
        if (text === "-32768") {
            field.value = qsTr("значение недоступно")
            field.setValueFieldColor("red")
        } else if (isNaN(hundredths)) {
            field.value = ""
        } else {
            field.value = parseFloat((hundredths / 100).toFixed(2)) + " " + qsTr("℃")
            field.setValueFieldColor("green")
        }
    }

    // Bytes 5 and 6-7 of the key's identifier, as the key's printed number.
    function printedNumber(id) {
        var hex = /^[0-9A-Fa-f]+$/
        var first = id.substring(8, 10)
        var second = id.substring(10, 14)
        if (id.length < 14 || !hex.test(first) || !hex.test(second))
            return ""
        return parseInt(first, 16) + "," + parseInt(second, 16)
    }

    function stat1W(params) {
        var fields = [temperature1, temperature2, temperature3, temperature4]
        for (var i = 0; params && i < fields.length; ++i)
            showTemperature(fields[i], params[i])
        dim(fields)
    }

    function stat1B(params) {
        if (!params || params.length < 2)
            return
        var id = String(params[1])
        keyId.value = id
        keyId.setValueFieldColor(params[0] === "1" ? "green" : "red")
        keyText.value = printedNumber(id)
        dim([keyId, keyText])
    }

    // The scan's own answer: nothing of it is shown here.
    function statTSSCN(params) {
    }

    function dim(fields) {
        for (var i = 0; i < fields.length; ++i)
            fields[i].setOnOFFLabelFieldColor()
    }
}
