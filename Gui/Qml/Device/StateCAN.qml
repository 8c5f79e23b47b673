import QtQuick 2.7
import "../Components"
import "../JS/Params.js" as Params

// Fourteen values read from the vehicle's CAN bus.
Grid {
    id: root

    // Two columns of 80-wide labels and 140-wide values do not fit the
    // page's area. The values here are short numbers, so each gives up the
    // room its label needs to keep to the lines it is written on.
    readonly property int labelWidth: 115
    readonly property int valueWidth: 85

    columns: 2
    leftPadding: 20
    spacing: 10

    Repeater {
        id: values
        model: 14
        StateDevice { label: "CAN" + (index + 1); labelWidth: root.labelWidth; valueWidth: root.valueWidth }
    }

    function statJX(params) {
        var list = []
        for (var i = 0; i < values.count; ++i)
            list.push(values.itemAt(i))
        Params.fill(list, params)
        for (var j = 0; j < list.length; ++j)
            list[j].setOnOFFLabelFieldColor()
    }
}
