import QtQuick 2.7
import QSettingsCollection 1.0
import "../Components"

// Which data the tracker puts into its messages to the monitoring server:
// two 128-bit masks, "MSG1" and "MSG2", one check box per bit the tool knows.
// Each mask travels as 16 hexadecimal bytes, bit b in bit (b mod 8) of byte
// (b div 8). A bit without a box is always sent clear, whatever was read.
PageBase {
    id: page

    objectName: "pageMessages"
    headerText: qsTr("Выберите даннные, которые будут отправляться трекером\nна сервер мониторинга")
    // The header takes two lines.
    topMargin: 45

    readonly property bool type3: mainWindow.checkAvailable(QSettingsCollection.HWZelk3)
    readonly property bool type4: mainWindow.checkAvailable(QSettingsCollection.HWZelk4)
    readonly property bool type5: mainWindow.checkAvailable(QSettingsCollection.HWPersonal)
    // Models whose third input (or second output) is wired.
    readonly property bool thirdInput: type3 || mainWindow.hwZelk4_1

    readonly property int maskBytes: 16
    // The boxes of each mask, gathered from the sections once they exist.
    property var maskBoxes: ({ "MSG1": [], "MSG2": [] })

    function setMSG1(params) { showMask("MSG1", params) }
    function getMSG1() { return readMask("MSG1") }
    function setMSG2(params) { showMask("MSG2", params) }
    function getMSG2() { return readMask("MSG2") }

    function inputLabel(measure, input) {
        return mainWindow.getFieldInputLabel(measure, input)
    }

    // One byte of a mask; a byte that is missing or not hexadecimal is 0, so a
    // bad byte clears only its own eight bits.
    function maskByte(params, index) {
        if (!params || index >= params.length || params[index] === undefined || params[index] === null)
            return 0
        var text = String(params[index]).trim()
        if (!/^[0-9a-fA-F]+$/.test(text))
            return 0
        // Only the low eight bits carry boxes; the last two digits hold them
        // exactly, however long the number.
        return parseInt(text.slice(-2), 16)
    }

    function showMask(command, params) {
        var boxes = maskBoxes[command]
        for (var i = 0; i < boxes.length; ++i) {
            var bit = boxes[i].number
            boxes[i].checked = ((maskByte(params, bit >> 3) >> (bit & 7)) & 1) === 1
        }
    }

    function readMask(command) {
        var bytes = []
        for (var n = 0; n < maskBytes; ++n)
            bytes.push(0)
        var boxes = maskBoxes[command]
        for (var i = 0; i < boxes.length; ++i) {
            if (boxes[i].checked)
                bytes[boxes[i].number >> 3] |= 1 << (boxes[i].number & 7)
        }
        var texts = []
        for (var b = 0; b < maskBytes; ++b)
            texts.push(bytes[b].toString(16))
        return texts.join(",")
    }

    function gatherBoxes(item, found) {
        var kids = item.children || []
        for (var i = 0; i < kids.length; ++i) {
            var kid = kids[i]
            if ((kid.objectName === "MSG1" || kid.objectName === "MSG2") && kid.number !== undefined)
                found[kid.objectName].push(kid)
            else
                gatherBoxes(kid, found)
        }
    }

    MessagesHeader {
        id: mainHeader
        text: qsTr("Основные параметры")
    }

    Grid {
        columns: 2
        columnSpacing: 20
        rowSpacing: 5
        visible: mainHeader.visibleEx

        CheckBoxCustom { objectName: "MSG1"; number: 1; text: qsTr("Питание, В"); visible: !page.type5 }
        CheckBoxCustom { objectName: "MSG1"; number: 2; text: qsTr("Датчик зажигания"); visible: !page.type5 }
        CheckBoxCustom {
            objectName: "MSG1"; number: 3
            text: page.type5 ? qsTr("Встроенный аккумулятор") : qsTr("Резервный аккумулятор, В ")
        }
        CheckBoxCustom { objectName: "MSG1"; number: 11; text: qsTr("Датчик движения"); visible: !page.type5 }
        CheckBoxCustom { objectName: "MSG1"; number: 0; text: qsTr("Высота, м") }
        CheckBoxCustom { objectName: "MSG1"; number: 24; text: qsTr("Одометр, м") }
        CheckBoxCustom { objectName: "MSG1"; number: 13; text: qsTr("Минимальный уровень \nGPS-сигнала (snr_min)") }
        CheckBoxCustom { objectName: "MSG1"; number: 14; text: qsTr("Максимальный уровень \nGPS-сигнала (snr_max)") }
    }

    MessagesHeader {
        id: inputsHeader
        text: qsTr("Параметры универсальных входов и управляемых выходов")
        visible: page.type3 || page.type4
    }

    Grid {
        columns: 2
        columnSpacing: 20
        rowSpacing: 5
        visible: (page.type3 || page.type4) && inputsHeader.visibleEx

        CheckBoxCustom { objectName: "MSG1"; number: 8; text: page.inputLabel(mainWindow.nameImp, mainWindow.nameIn1) }
        CheckBoxCustom { objectName: "MSG1"; number: 6; text: page.inputLabel(mainWindow.nameFreq, mainWindow.nameIn1) }
        CheckBoxCustom { objectName: "MSG1"; number: 4; text: page.inputLabel(mainWindow.nameVol, mainWindow.nameIn1) }
        CheckBoxCustom { objectName: "MSG1"; number: 9; text: page.inputLabel(mainWindow.nameImp, mainWindow.nameIn2) }
        CheckBoxCustom { objectName: "MSG1"; number: 7; text: page.inputLabel(mainWindow.nameFreq, mainWindow.nameIn2) }
        CheckBoxCustom {
            objectName: "MSG1"; number: 5; visible: page.thirdInput
            text: page.inputLabel(mainWindow.nameVol, mainWindow.nameIn2)
        }
        CheckBoxCustom {
            objectName: "MSG1"; number: 10; visible: page.thirdInput
            text: page.inputLabel(mainWindow.nameImp, mainWindow.nameIn3)
        }
        CheckBoxCustom {
            objectName: "MSG1"; number: 106; visible: page.thirdInput
            text: page.inputLabel(mainWindow.nameFreq, mainWindow.nameIn3)
        }
        CheckBoxCustom {
            objectName: "MSG1"; number: 104; visible: page.type3
            text: page.inputLabel(mainWindow.nameVol, mainWindow.nameIn3)
        }
        CheckBoxCustom { objectName: "MSG1"; number: 12; text: qsTr("Состояние цифровых входов") }
    }

    MessagesHeader {
        id: digitalHeader
        text: qsTr("Параметры цифровых датчиков")
        visible: page.type3 || page.type4
    }

    Grid {
        columns: 2
        columnSpacing: 20
        rowSpacing: 5
        visible: (page.type3 || page.type4) && digitalHeader.visibleEx

        CheckBoxCustom { objectName: "MSG1"; number: 95; text: qsTr("Температура LLS1 (RS485)/\nТемпература BLE-датчика 1") }
        CheckBoxCustom { objectName: "MSG1"; number: 100; text: qsTr("Уровень LLS1 (RS485)/\nВлажность BLE-датчика 1") }
        CheckBoxCustom { objectName: "MSG1"; number: 96; text: qsTr("Температура LLS2 (RS485)/\nТемпература BLE-датчика 2") }
        CheckBoxCustom { objectName: "MSG1"; number: 101; text: qsTr("Уровень LLS2 (RS485)/\nВлажность BLE-датчика 2") }
        CheckBoxCustom { objectName: "MSG1"; number: 97; text: qsTr("Температура LLS3 (RS485)/\nТемпература BLE-датчика 3") }
        CheckBoxCustom { objectName: "MSG1"; number: 102; text: qsTr("Уровень LLS3 (RS485)/\nВлажность BLE-датчика 3") }
        CheckBoxCustom { objectName: "MSG1"; number: 98; text: qsTr("Температура LLS4 (RS485)/\nТемпература BLE-датчика 4") }
        CheckBoxCustom { objectName: "MSG1"; number: 103; text: qsTr("Уровень LLS4 (RS485)/\nВлажность BLE-датчика 4") }
        CheckBoxCustom { objectName: "MSG1"; number: 94; text: qsTr("Температура ДУТ RS232"); visible: page.type3 }
        CheckBoxCustom { objectName: "MSG1"; number: 99; text: qsTr("Уровень ДУТ RS232"); visible: page.type3 }
        CheckBoxCustom { objectName: "MSG1"; number: 113; text: qsTr("Битовая маска состояний\nBLE-датчиков (sen1)") }
        // Keeps the illumination and battery boxes of one sensor on one row.
        Item { width: 1; height: 1 }
        CheckBoxCustom { objectName: "MSG1"; number: 114; text: qsTr("Освещенность/угол наклона\nBLE-датчика 1 (sen2)") }
        CheckBoxCustom { objectName: "MSG1"; number: 118; text: qsTr("Напряжение батареи\nBLE-датчика 1 (sen6)") }
        CheckBoxCustom { objectName: "MSG1"; number: 115; text: qsTr("Освещенность/угол наклона\nBLE-датчика 2 (sen3)") }
        CheckBoxCustom { objectName: "MSG1"; number: 119; text: qsTr("Напряжение батареи\nBLE-датчика 2 (sen7)") }
        CheckBoxCustom { objectName: "MSG1"; number: 116; text: qsTr("Освещенность/угол наклона\nBLE-датчика 3 (sen4)") }
        CheckBoxCustom { objectName: "MSG1"; number: 120; text: qsTr("Напряжение батареи\nBLE-датчика 3 (sen8)") }
        CheckBoxCustom { objectName: "MSG1"; number: 117; text: qsTr("Освещенность/угол наклона\nBLE-датчика 4 (sen5)") }
        CheckBoxCustom { objectName: "MSG1"; number: 121; text: qsTr("Напряжение батареи\nBLE-датчика 4 (sen9)") }
    }

    MessagesHeader {
        id: oneWireHeader
        text: qsTr("Сообщения датчиков 1-Wire")
        visible: page.type3 || page.type4
    }

    Grid {
        columns: 2
        columnSpacing: 20
        rowSpacing: 5
        visible: (page.type3 || page.type4) && oneWireHeader.visibleEx

        CheckBoxCustom { objectName: "MSG1"; number: 16; text: qsTr("Температура датчика 1") }
        CheckBoxCustom { objectName: "MSG1"; number: 17; text: qsTr("Температура датчика 2") }
        CheckBoxCustom { objectName: "MSG1"; number: 18; text: qsTr("Температура датчика 3") }
        CheckBoxCustom { objectName: "MSG1"; number: 19; text: qsTr("Температура датчика 4") }
        CheckBoxCustom { objectName: "MSG1"; number: 21; text: qsTr("ID метки/ключа") }
    }

    MessagesHeader {
        id: accelHeader
        text: qsTr("Сообщения акселерометра")
    }

    Grid {
        columns: 2
        columnSpacing: 20
        rowSpacing: 5
        visible: accelHeader.visibleEx

        CheckBoxCustom { objectName: "MSG1"; number: 109; text: qsTr("Данные по оси X") }
        CheckBoxCustom { objectName: "MSG1"; number: 110; text: qsTr("Данные по оси Y") }
        CheckBoxCustom { objectName: "MSG1"; number: 111; text: qsTr("Данные по оси Z") }
    }

    MessagesHeader {
        id: gsmHeader
        text: qsTr("Сообщения GSM модема")
    }

    Grid {
        columns: 2
        columnSpacing: 20
        rowSpacing: 5
        visible: gsmHeader.visibleEx

        CheckBoxCustom { objectName: "MSG2"; number: 72; text: qsTr("IMEI модема") }
        CheckBoxCustom { objectName: "MSG2"; number: 77; text: qsTr("Имя оператора") }
        CheckBoxCustom { objectName: "MSG2"; number: 73; text: qsTr("Iccid СИМ карты") }
        CheckBoxCustom { objectName: "MSG2"; number: 78; text: "LAC" }
        CheckBoxCustom { objectName: "MSG2"; number: 80; text: qsTr("Уровень GSM сигнала") }
        CheckBoxCustom { objectName: "MSG2"; number: 79; text: "CELL" }
    }

    MessagesHeader {
        id: canLogHeader
        text: qsTr("Сообщения Can-Log")
        visible: page.type3
    }

    Grid {
        columns: 4
        columnSpacing: 20
        rowSpacing: 5
        visible: page.type3 && canLogHeader.visibleEx

        CheckBoxCustom { objectName: "MSG2"; number: 12; text: qsTr("Фрейм %1").arg("S") }
        CheckBoxCustom { objectName: "MSG2"; number: 13; text: qsTr("Фрейм %1").arg("A") }
        CheckBoxCustom { objectName: "MSG2"; number: 14; text: qsTr("Фрейм %1").arg("B") }
        CheckBoxCustom { objectName: "MSG2"; number: 15; text: qsTr("Фрейм %1").arg("C") }
        CheckBoxCustom { objectName: "MSG2"; number: 16; text: qsTr("Фрейм %1").arg("D") }
        CheckBoxCustom { objectName: "MSG2"; number: 17; text: qsTr("Фрейм %1").arg("E") }
        CheckBoxCustom { objectName: "MSG2"; number: 18; text: qsTr("Фрейм %1").arg("F") }
        CheckBoxCustom { objectName: "MSG2"; number: 19; text: qsTr("Фрейм %1").arg("G") }
        CheckBoxCustom { objectName: "MSG2"; number: 20; text: qsTr("Фрейм %1").arg("R") }
        CheckBoxCustom { objectName: "MSG2"; number: 21; text: qsTr("Фрейм %1").arg("H") }
        CheckBoxCustom { objectName: "MSG2"; number: 22; text: qsTr("Фрейм %1").arg("I") }
        CheckBoxCustom { objectName: "MSG2"; number: 23; text: qsTr("Фрейм %1").arg("J") }
        CheckBoxCustom { objectName: "MSG2"; number: 24; text: qsTr("Фрейм %1").arg("K") }
        CheckBoxCustom { objectName: "MSG2"; number: 45; text: qsTr("Фрейм %1").arg("L") }
        CheckBoxCustom { objectName: "MSG2"; number: 46; text: qsTr("Фрейм %1").arg("M") }
        CheckBoxCustom { objectName: "MSG2"; number: 25; text: qsTr("Фрейм %1").arg("N") }
        CheckBoxCustom { objectName: "MSG2"; number: 26; text: qsTr("Фрейм %1").arg("O") }
        CheckBoxCustom { objectName: "MSG2"; number: 27; text: qsTr("Фрейм %1").arg("P") }
        CheckBoxCustom { objectName: "MSG2"; number: 28; text: qsTr("Фрейм %1").arg("U") }
        CheckBoxCustom { objectName: "MSG2"; number: 29; text: qsTr("Фрейм %1").arg("V") }
        CheckBoxCustom { objectName: "MSG2"; number: 43; text: qsTr("Фрейм %1").arg("XA") }
        CheckBoxCustom { objectName: "MSG2"; number: 44; text: qsTr("Фрейм %1").arg("XB") }
    }

    MessagesHeader {
        id: canHeader
        text: qsTr("Сообщения Can шины")
        visible: page.type3
    }

    Grid {
        columns: 2
        columnSpacing: 20
        rowSpacing: 5
        visible: page.type3 && canHeader.visibleEx

        CheckBoxCustom { objectName: "MSG2"; number: 47; text: qsTr("Израсходовано топлива, x0,5л") }
        CheckBoxCustom { objectName: "MSG2"; number: 48; text: qsTr("Уровень топлива, x0,4%") }
        CheckBoxCustom { objectName: "MSG2"; number: 49; text: qsTr("Обороты двигателя, об/мин") }
        CheckBoxCustom { objectName: "MSG2"; number: 50; text: qsTr("Моточасы двигателя, х0.05ч") }
        CheckBoxCustom { objectName: "MSG2"; number: 51; text: qsTr("Пройденное расстояние, м") }
        CheckBoxCustom { objectName: "MSG2"; number: 52; text: qsTr("Температура ОЖ, С") }
        CheckBoxCustom { objectName: "MSG2"; number: 53; text: qsTr("Забортная температура, С") }
        CheckBoxCustom { objectName: "MSG2"; number: 54; text: qsTr("Мгновенный расход, х0,05л/ч") }
        CheckBoxCustom { objectName: "MSG2"; number: 55; text: qsTr("Израсходовано топлива, л") }
        CheckBoxCustom { objectName: "MSG2"; number: 56; text: qsTr("Скорость. x0,25км/ч") }
        CheckBoxCustom { objectName: "MSG2"; number: 57; text: qsTr("Нагрузка на двигатель, %") }
        CheckBoxCustom { objectName: "MSG2"; number: 58; text: qsTr("Масса оси, кг") }
        CheckBoxCustom { objectName: "MSG2"; number: 59; text: qsTr("Расстояние до ТО, км") }
        CheckBoxCustom { objectName: "MSG2"; number: 60; text: qsTr("Вес ТС, кг") }
    }

    MessagesHeader {
        id: senHeader
        text: qsTr("Сообщения Sen")
        visible: mainWindow.sproexample
    }

    Grid {
        columns: 3
        columnSpacing: 20
        rowSpacing: 5
        visible: mainWindow.sproexample && senHeader.visibleEx

        CheckBoxCustom { objectName: "MSG2"; number: 1; text: "Sen40" }
        CheckBoxCustom { objectName: "MSG2"; number: 2; text: "Sen41" }
        CheckBoxCustom { objectName: "MSG2"; number: 3; text: "Sen42" }
        CheckBoxCustom { objectName: "MSG2"; number: 4; text: "Sen43" }
        CheckBoxCustom { objectName: "MSG2"; number: 5; text: "Sen44" }
        CheckBoxCustom { objectName: "MSG2"; number: 6; text: "Sen45" }
    }

    Component.onCompleted: {
        var found = { "MSG1": [], "MSG2": [] }
        gatherBoxes(page, found)
        maskBoxes = found
    }
}
