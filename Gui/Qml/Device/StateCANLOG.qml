import QtQuick 2.7
import "../Components"
import "../JS/Params.js" as Params

// The values of the CAN-LOG module: twelve of the first line, ten of the second.
Grid {
    id: root

    columns: 2
    leftPadding: 20
    spacing: 10
    horizontalItemAlignment: Grid.AlignLeft

    Repeater {
        id: firstFrames
        model: 12
        StateDevice { label: qsTr("Фрейм") }
    }
    Repeater {
        id: secondFrames
        model: 10
        StateDevice { label: qsTr("Фрейм") }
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
