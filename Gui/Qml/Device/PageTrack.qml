import QtQuick 2.7
import QSettingsCollection 1.0
import "../Components"
import "../JS/Params.js" as Params

// How often the tracker makes a track point, when speeding counts as an
// event, and which events make it send a message out of turn.
PageBase {
    id: page

    objectName: "pageTrack"
    headerText: qsTr("В данном разделе представлены настройки частоты генерации точек пути")

    readonly property bool eventsShown: !mainWindow.checkAvailable(QSettingsCollection.HWPersonal)

    // Bit number to check box, one map per mask, taken from the groups once
    // the page is built.
    property var inputBoxes: ({})
    property var startStopBoxes: ({})

    function collectBoxes(group) {
        var boxes = {}
        for (var i = 0; i < group.children.length; ++i) {
            var box = group.children[i]
            if (box.objectName === "SMTD" && box.number !== undefined)
                boxes[box.number] = box
        }
        return boxes
    }

    // The tracker sends its masks in hexadecimal; a mask that is not a
    // number leaves no event ticked rather than some stale one.
    function showMask(boxes, text) {
        if (text === undefined)
            return
        var trimmed = String(text).trim()
        var mask = /^[0-9A-Fa-f]+$/.test(trimmed) ? parseInt(trimmed, 16) : 0
        for (var bit in boxes)
            boxes[bit].checked = ((mask >> bit) & 1) === 1
    }

    function readMask(boxes) {
        var mask = 0
        for (var bit in boxes) {
            if (boxes[bit].checked)
                mask += 1 << bit
        }
        return String(mask)
    }

    readonly property var smtdSpins: [smtd0, smtd1, smtd2, smtd3, smtd4, smtd5, smtd6, smtd7, smtd8]

    function setSMTD(params) {
        Params.fill(smtdSpins, params)
        if (!params)
            return
        showMask(inputBoxes, params[9])
        showMask(startStopBoxes, params[10])
    }
    function getSMTD() {
        return [Params.read(smtdSpins), readMask(inputBoxes), readMask(startStopBoxes)].join(",")
    }

    function setOVSP(params) { Params.fill([ovsp0, ovsp1], params) }
    function getOVSP() { return Params.read([ovsp0, ovsp1]) }

    Component.onCompleted: {
        inputBoxes = collectBoxes(inputGroup)
        startStopBoxes = collectBoxes(startStopGroup)
    }

    SpinBoxCustomTextRight {
        id: smtd0
        objectName: "SMTD"
        label: qsTr("Минимальный интервал генерации\nточек в движении, (сек.)")
        minValue: 1
        maxValue: 600
    }
    SpinBoxCustomTextRight {
        id: smtd1
        objectName: "SMTD"
        label: qsTr("Минимальный интервал генерации\nточек в режиме стоянки, (сек.)")
        minValue: 1
        maxValue: 3600
    }
    SpinBoxCustomTextRight {
        id: smtd2
        objectName: "SMTD"
        label: qsTr("Максимальный интервал генерации\nточек в движении, (сек.)")
        minValue: 1
        maxValue: 3600
    }
    SpinBoxCustomTextRight {
        id: smtd3
        objectName: "SMTD"
        label: qsTr("Максимальный интервал генерации\nточек в режиме стоянки, (сек.)")
        minValue: 1
        maxValue: 7200
    }
    SpinBoxCustomTextRight {
        id: smtd4
        objectName: "SMTD"
        label: qsTr("Изменение скорости\nпри котором формируется событие, (км/ч.)")
        minValue: 1
        maxValue: 300
    }
    SpinBoxCustomTextRight {
        id: smtd5
        objectName: "SMTD"
        label: qsTr("Изменение вектора движения, (град.)")
        minValue: 1
        maxValue: 180
    }
    SpinBoxCustomTextRight {
        id: smtd6
        objectName: "SMTD"
        label: qsTr("Максимальный порог скорости\nдля перехода в режим стоянки, (x0.1 км/ч.)")
        minValue: 1
        maxValue: 300
    }
    SpinBoxCustomTextRight {
        id: smtd7
        objectName: "SMTD"
        label: qsTr("Минимальный порог скорости\nдля перехода в режим движения (x0.1 км/ч.)")
        minValue: 1
        maxValue: 300
    }
    SpinBoxCustomTextRight {
        id: smtd8
        objectName: "SMTD"
        label: qsTr("Перемещение трекера,\nпри котором фиксируется событие, (м.)")
        minValue: 10
        maxValue: 65535
    }

    SpinBoxCustomTextRight {
        id: ovsp0
        objectName: "OVSP"
        label: qsTr("Скорость, при которой фиксируется\nсобытие о нарушении скоростного режима (км/ч)")
        maxValue: 300
    }
    SpinBoxCustomTextRight {
        id: ovsp1
        objectName: "OVSP"
        label: qsTr("Скорость, при которой формируется событие\nо нормализации скоростного режима (км/ч)")
        maxValue: 300
    }

    StyledText {
        text: qsTr("\nСобытия, используемые для\nгенерации внеочередного сообщения.")
        font.pixelSize: 13
        visible: page.eventsShown
    }

    // Hidden boxes keep their ticks and still go into the mask.
    Column {
        id: inputGroup
        spacing: 5
        visible: page.eventsShown

        CheckBoxCustom {
            objectName: "SMTD"
            number: 0
            text: mainWindow.nameIn1
        }
        CheckBoxCustom {
            objectName: "SMTD"
            number: 1
            text: mainWindow.nameIn2
        }
        CheckBoxCustom {
            objectName: "SMTD"
            number: 2
            text: mainWindow.nameIn3
            visible: mainWindow.checkAvailable(QSettingsCollection.HWZelk3)
        }
    }

    Column {
        id: startStopGroup
        spacing: 5
        visible: page.eventsShown

        CheckBoxCustom {
            objectName: "SMTD"
            number: 0
            text: mainWindow.nameStartStop
        }
    }
}
