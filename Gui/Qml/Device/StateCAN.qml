import QtQuick 2.7
import "../Components"
import "../JS/Params.js" as Params

// Fourteen values read from the vehicle's CAN bus.
Grid {
    id: root

    columns: 2
    leftPadding: 20
    spacing: 10

    Repeater {
        id: values
        model: 14
        StateDevice { label: "CAN" + (index + 1) }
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
