import QtQuick 2.7
import "../Components"
import "../JS/Params.js" as Params

// The values of the CAN-LOG module: twelve of the first line, ten of the second.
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
    horizontalItemAlignment: Grid.AlignLeft

    Repeater {
        id: firstFrames
        model: 12
        StateDevice { label: qsTr("Фрейм"); labelWidth: root.labelWidth; valueWidth: root.valueWidth }
    }
    Repeater {
        id: secondFrames
        model: 10
        StateDevice { label: qsTr("Фрейм"); labelWidth: root.labelWidth; valueWidth: root.valueWidth }
    }

    function fields(repeater) {
        var list = []
        for (var i = 0; i < repeater.count; ++i)
            list.push(repeater.itemAt(i))
        return list
    }

    function show(repeater, params) {
        var list = fields(repeater)
        Params.fill(list, params)
        for (var i = 0; i < list.length; ++i)
            list[i].setOnOFFLabelFieldColor()
    }

    function statN1(params) { show(firstFrames, params) }
    function statN2(params) { show(secondFrames, params) }
}
