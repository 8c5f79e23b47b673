import QtQuick 2.7
import QtTest 1.2

// The live-state page on the stand-in window: state lines handed to its
// stat<TAG> functions, as the bridge hands them, and what each field shows.
PageTestCase {
    id: testCase

    name: "PageState"
    page: "PageState"

    readonly property string green: "#008000"
    readonly property string red: "#ff0000"
    readonly property string yellow: "#ffff00"
    readonly property string white: "#ffffff"

    // The value field whose label is label.
    function field(label, item) {
        var from = item === undefined ? runner.page : item
        if (from.label === label && typeof from.setOnOFFLabelFieldColor === "function")
            return from
        var kids = from.children || []
        for (var i = 0; i < kids.length; ++i) {
            var found = field(label, kids[i])
            if (found)
                return found
        }
        return null
    }

    function stat(tag, params) {
        var handler = runner.page["stat" + tag]
        verify(typeof handler === "function", "the page has no stat" + tag)
        handler(typeof params === "string" ? params.split(",") : params)
    }

    // { tag, type, subType, lines: [[TAG, params]...],
    //   fields: [[label, text, colour (optional)]...] }
    function test_fields_data() {
        return [
            { tag: "IF: supply, battery, memory, ignition", type: 4,
              lines: [["IF", "0,1250,300,57,1"]],
              fields: [["Питание", "12.5В", green], ["Аккумулятор", "3В", red],
                       ["Памяти занято", "57%"], ["Зажигание", "Вкл", green]] },
            { tag: "IF: whole volts, ignition off", type: 3,
              lines: [["IF", "0,1190,311,0,0"]],
              fields: [["Питание", "11.9В", red], ["Аккумулятор", "3.11В", green],
                       ["Памяти занято", "0%"], ["Зажигание", "Выкл", red]] },
            { tag: "IF: battery above its range is empty, still coloured", type: 4,
              lines: [["IF", "0,1200,500,1,x"]],
              fields: [["Питание", "12В", green], ["Аккумулятор", "", green], ["Зажигание", ""]] },
            { tag: "GS: IMEI, GSM level and the three servers", type: 4,
              lines: [["GS", "861234,a,0,b,c,d,10,8,2"]],
              fields: [["IMEI", "861234"], ["Уровень GSM (0-31 ед.)", "0"],
                       ["Сервер конфиг.", "Связь с сервером установлена", green],
                       ["Сервер основной", "Ожидание сервера", yellow],
                       ["Сервер доп.", "Связь не активна", red]] },
            { tag: "GS: reserved, Latin-C and unknown server states", type: 4,
              lines: [["GS", "1,a,5,b,c,d,3,1,4"], ["GS", "1,a,5,b,c,d,11,abc,0"]],
              fields: [["Сервер конфиг.", "11", red], ["Сервер основной", "abc", red],
                       ["Сервер доп.", "", red]] },
            { tag: "GS: a server state that is no decimal number is shown as it came", type: 4,
              lines: [["GS", "1,a,5,b,c,d,0x4,1e1,4.0"]],
              fields: [["Сервер конфиг.", "0x4", red], ["Сервер основной", "1e1", red],
                       ["Сервер доп.", "4.0", red]] },
            { tag: "GS: a short line leaves the servers as they were", type: 4,
              lines: [["GS", "1,a,5,b,c,d,6,4,7"], ["GS", "2,a,9"]],
              fields: [["IMEI", "2"], ["Уровень GSM (0-31 ед.)", "9"],
                       ["Сервер конфиг.", "Соединяемся", yellow], ["Сервер основной", "Получен IP", yellow],
                       ["Сервер доп.", "REZERV7", red]] },
            { tag: "SI and DG", type: 4, lines: [["SI", "8970101"], ["DG", "a,b,c,d,e,0"]],
              fields: [["ICCID", "8970101"], ["Сим карта", "OK", green]] },
            { tag: "DG: SIM error", type: 4, lines: [["DG", "a,b,c,d,e,3"]],
              fields: [["Сим карта", "Ошибка", red]] },
            { tag: "NV: position, speed in tenths, course, altitude", type: 4,
              lines: [["NV", "a,b,55.75,37.61,125,270,150"]],
              fields: [["Широта", "55.75"], ["Долгота", "37.61"], ["Скорость", "12.5"],
                       ["Курс", "270"], ["Высота", "150"]] },
            { tag: "NV: no speed is 0", type: 4, lines: [["NV", "a,b,1,2,,5,6"]],
              fields: [["Скорость", "0"]] },
            { tag: "GN: 255 leaves Snr_min empty", type: 4,
              lines: [["GN", "a,b,9,c,d,e,f,255,41"]],
              fields: [["Спутники", "9"], ["Snr_min", ""], ["Snr_max", "41"]] },
            { tag: "1W: unavailable, empty, degrees", type: 4,
              lines: [["1W", "-32768,,2350,-125"]],
              fields: [["Температура 1", "значение недоступно", red], ["Температура 2", ""],
                       ["Температура 3", "23.5 ℃", green], ["Температура 4", "-1.25 ℃", green]] },
            { tag: "1W: not a number is empty", type: 4,
              lines: [["1W", "-32768,,2350,-125"], ["1W", "-32768,,2350,x"]],
              fields: [["Температура 3", "23.5 ℃", green], ["Температура 4", ""]] },
            // Script arithmetic reads these as numbers; the tracker never
            // sends them, so they are garbled values, not temperatures.
            { tag: "1W: hexadecimal, infinite or exponent text is not a number", type: 4,
              lines: [["1W", "100,200,300,400"], ["1W", "0x10,Infinity,1e3, 0x20 "]],
              fields: [["Температура 1", ""], ["Температура 2", ""], ["Температура 3", ""],
                       ["Температура 4", ""]] },
            { tag: "1B: key read, its printed number", type: 4,
              lines: [["1B", "1,000000000A0102FF"]],
              fields: [["Метка", "000000000A0102FF", green], ["Текстовый формат", "10,258"]] },
            { tag: "1B: key not valid, identifier too short", type: 4,
              lines: [["1B", "0,0A01"]],
              fields: [["Метка", "0A01", red], ["Текстовый формат", ""]] },
            { tag: "1B: pieces that are not hexadecimal", type: 4,
              lines: [["1B", "1,00000000ZZ0102FF"]],
              fields: [["Текстовый формат", ""]] },
            { tag: "LL on type 4 starts with sensor 1", type: 4, lines: [["LL", "5,6,7,8"]],
              fields: [["Показания LLS 1/\nВлажность BLE 1", "5"], ["Показания LLS 4/\nВлажность BLE 4", "8"],
                       ["Показания LLS 232", ""]] },
            { tag: "LL on type 3 starts with the RS-232 sensor", type: 3, lines: [["LL", "9,5,6,7,8"]],
              fields: [["Показания LLS 232", "9"], ["Показания LLS 1/\nВлажность BLE 1", "5"],
                       ["Показания LLS 4/\nВлажность BLE 4", "8"]] },
            { tag: "LT and the Bluetooth sensors", type: 4,
              lines: [["LT", "21,22,23,24"], ["SE1", "7,100,200,300,400,360,370,380"], ["SE9", "390"]],
              fields: [["Температура LLS 2/\nТемпература BLE 2", "22"], ["Битовая маска\nсостояний (sen1)", "7"],
                       ["Освещеннность\nBLE 1 (sen2)", "100"], ["Освещенность\nBLE 4 (sen5)", "400"],
                       ["Напряжение АКБ\nBLE 1 (sen6)", "3.6В"], ["Напряжение АКБ\nBLE 4 (sen9)", "3.9В"]] },
            { tag: "DI, AI, CN, FR on type 4", type: 4,
              lines: [["DI", "1,0,1,x,1,0"], ["AI", "1200,0,3"], ["CN", "10,20,30"], ["FR", "1,2,3"]],
              fields: [["Состояние DIN", "Вкл", green], ["Состояние 1Wire", "Выкл", red],
                       ["Выход 1", "Вкл", green], ["Напряжение DIN", "12В"], ["Импульсы DIN", "10"],
                       ["Частота 1Wire", "2"], ["Импульсы Вход 3", ""], ["Частота Вход 3", ""]] },
            { tag: "CN and FR take the third input on type 3", type: 3,
              lines: [["CN", "10,20,30"], ["FR", "1,2,3"]],
              fields: [["Импульсы Вход 3", "30"], ["Частота Вход 3", "3"]] },
            { tag: "CAN and CAN-LOG", type: 3, lines: [["JX", "1,2,3,4,5,6,7,8,9,10,11,12,13,14"]],
              fields: [["CAN1", "1"], ["CAN14", "14"]] },
            { tag: "AC changes nothing", type: 4,
              lines: [["IF", "0,1250,300,57,1"], ["AC", "1,2,3,4,5"]],
              fields: [["Питание", "12.5В", green], ["Памяти занято", "57%"]] }
        ]
    }

    function test_fields(row) {
        runner.load(page, row.type, row.subType || 0)
        for (var i = 0; i < row.lines.length; ++i)
            stat(row.lines[i][0], row.lines[i][1])
        for (var j = 0; j < row.fields.length; ++j) {
            var expected = row.fields[j]
            var f = field(expected[0])
            verify(f !== null, "no field " + expected[0])
            compare(f.value, expected[1], expected[0])
            if (expected[2] !== undefined)
                compare(String(f.valueColor), expected[2], expected[0] + " colour")
        }
    }

    function test_emptyFieldsHaveDimmedLabels() {
        runner.load(page, 4)
        stat("CN", "10,,30")
        compare(String(field("Импульсы DIN").labelColor), white)
        compare(String(field("Импульсы 1Wire").labelColor), "#464451")
    }

    function test_framesAreFilledInOrder() {
        runner.load(page, 3)
        stat("N1", "a,b,c,d,e,f,g,r,h,i,j,k")
        stat("N2", "n,o,p,s,t,u,v,wa,wb,wc")
        var values = []
        var collect = function (it) {
            if (it.label === "Фрейм" && typeof it.setOnOFFLabelFieldColor === "function")
                values.push(it.value)
            var kids = it.children || []
            for (var i = 0; i < kids.length; ++i)
                collect(kids[i])
        }
        collect(runner.page)
        compare(values.join(","), "a,b,c,d,e,f,g,r,h,i,j,k,n,o,p,s,t,u,v,wa,wb,wc")
    }

    function test_sections_data() {
        return [
            { tag: "type 3", type: 3, shown: ["Общее состояние", "Подключение", "Навигация", "Входы/Выходы",
                                            "Цифровые датчики", "1Wire", "CAN-LOG", "Данные с CAN-шины"] },
            { tag: "type 4", type: 4, shown: ["Общее состояние", "Подключение", "Навигация", "Входы/Выходы",
                                            "Цифровые датчики", "1Wire"] },
            { tag: "type 5", type: 5, shown: ["Общее состояние", "Подключение", "Навигация"] }
        ]
    }

    // The headers a model shows, and only the first three open at start.
    function test_sections(row) {
        runner.load(page, row.type)
        var headers = []
        var open = []
        var kids = runner.page.content
        for (var i = 0; i < kids.length; ++i) {
            if (kids[i].visibleEx === undefined || !runner.isShown(kids[i]))
                continue
            headers.push(kids[i].text)
            if (kids[i].visibleEx)
                open.push(kids[i].text)
        }
        compare(headers, row.shown)
        compare(open, ["Общее состояние", "Подключение", "Навигация"])
        compare(runner.isShown(field("Зажигание")), row.type !== 5)
        compare(runner.isShown(field("Показания LLS 1/\nВлажность BLE 1")), false)
    }

    function test_sectionOpensFromTheKeyboard() {
        runner.load(page, 4)
        var header = null
        var kids = runner.page.content
        for (var i = 0; i < kids.length; ++i) {
            if (kids[i].text === "Входы/Выходы")
                header = kids[i]
        }
        verify(header !== null)
        verify(!runner.isShown(field("Выход 1")))
        header.forceActiveFocus()
        keyClick(Qt.Key_Space)
        verify(runner.isShown(field("Выход 1")))
        keyClick(Qt.Key_Return)
        verify(!runner.isShown(field("Выход 1")))
    }

    function test_visibilityIsReportedOnlyWhenItChanges() {
        runner.load(page, 4)
        runner.page.visible = false
        runner.page.visible = true
        wait(0)
        runner.page.visible = false
        runner.page.visible = false
        compare(JSON.stringify(runner.window.calls),
                JSON.stringify([["setPageState", true], ["setPageState", false]]))
    }

    function test_longestValuesStayInTheArea_data() {
        var rows = []
        var models = [[3, 0], [4, 0], [4, 1], [5, 0]]
        for (var m = 0; m < models.length; ++m) {
            for (var english = 0; english < 2; ++english) {
                rows.push({ tag: "type " + models[m][0] + (models[m][1] ? "." + models[m][1] : "")
                                 + (english ? ", English" : ""),
                            type: models[m][0], subType: models[m][1], english: english === 1 })
            }
        }
        return rows
    }

    // Every field of every section, holding the longest value the tracker
    // sends, lies inside the page's scrolling area, with its value within
    // the value's width and its label within the label's, on more lines if
    // need be. A field beyond the area is cut at the page's edge; a value or
    // label beyond its width runs into its neighbour.
    function test_longestValuesStayInTheArea(row) {
        if (row.english)
            verify(translations.load("English"))
        try {
            runner.load(page, row.type, row.subType)
            var max32 = "4294967295"
            var times = function (text, count) {
                var list = []
                for (var i = 0; i < count; ++i)
                    list.push(text)
                return list
            }
            var sensors = row.type === 3 ? 5 : 4
            stat("IF", ["0", "4499", "437", "100", "0"])
            stat("GS", ["861234567890123", "", "31", "", "", "", "3", "3", "3"])
            stat("SI", ["8970101234567890123"])
            stat("DG", ["", "", "", "", "", "1"])
            stat("NV", ["", "", "-89.999999", "-179.999999", "9999", "359", "-1234"])
            stat("GN", ["", "", "32", "", "", "", "", "45", "50"])
            stat("DI", times("0", 6))
            stat("AI", times("4499", 3))
            stat("CN", times(max32, 3))
            stat("FR", times("65535", 3))
            stat("LL", times("65535", sensors))
            stat("LT", times("-128", sensors))
            stat("SE1", times("65535", 5).concat(times("4499", 3)))
            stat("SE9", ["4499"])
            stat("1W", times("-32768", 4))
            stat("1B", ["1", "00000000FFFFFFFF"])
            stat("JX", times(max32, 14))
            stat("N1", times(max32, 12))
            stat("N2", times(max32, 10))
            var kids = runner.page.content
            for (var k = 0; k < kids.length; ++k) {
                if (kids[k].visibleEx !== undefined)
                    kids[k].visibleEx = true
            }
            waitForRendering(runner)

            var area = runner.page.flickable
            var fields = []
            var collect = function (it) {
                if (typeof it.setOnOFFLabelFieldColor === "function" && runner.isShown(it))
                    fields.push(it)
                var children = it.children || []
                for (var i = 0; i < children.length; ++i)
                    collect(children[i])
            }
            collect(runner.page)
            verify(fields.length >= 18, "only " + fields.length + " fields shown")
            for (var f = 0; f < fields.length; ++f) {
                var field = fields[f]
                var name = field.label.replace("\n", " ")
                var left = field.mapToItem(area.contentItem, 0, 0).x
                verify(left >= 0 && left + field.width <= area.width,
                       name + " lies at " + left + " to " + (left + field.width) + " of " + area.width)
                for (var c = 0; c < field.children.length; ++c) {
                    var part = field.children[c]
                    verify(part.contentWidth <= part.width + 0.5,
                           name + ": \"" + part.text + "\" is " + part.contentWidth + " wide in " + part.width)
                }
            }
        } finally {
            if (row.english)
                translations.load("")
        }
    }

    function test_englishLeavesNoRussianText_data() {
        return [ { tag: "type 3", type: 3 }, { tag: "type 4", type: 4 }, { tag: "type 5", type: 5 } ]
    }

    function test_englishLeavesNoRussianText(row) {
        verify(translations.load("English"))
        try {
            runner.load(page, row.type)
            stat("IF", "0,1250,300,57,1")
            stat("GS", "1,a,5,b,c,d,10,8,2")
            stat("DG", "a,b,c,d,e,3")
            stat("1W", "-32768,,2350,-125")
            // The input labels are the window's own names, which main.qml
            // translates; the stand-in window keeps them Russian.
            var w = runner.window
            var windowLabels = []
            var quantities = [w.nameState, w.nameImp, w.nameFreq, w.nameVol]
            var inputs = [w.nameIn1, w.nameIn2, w.nameIn3]
            for (var q = 0; q < quantities.length; ++q) {
                for (var n = 0; n < inputs.length; ++n)
                    windowLabels.push(w.getFieldInputLabel(quantities[q], inputs[n]))
            }
            var left = runner.cyrillicTexts().filter(function (text) {
                return windowLabels.indexOf(text) < 0
            })
            compare(left, [])
            compare(field("Power supply").value, "12.5V")
            compare(field("Configuration server").value, "Connected to the server")
            compare(field("SIM card").value, "Error")
            compare(field("Temperature 1").value, "value unavailable")
            compare(field("Temperature 3").value, "23.5 ℃")
        } finally {
            translations.load("")
        }
    }
}
