import QtQuick 2.7
import QSettingsCollection 1.0
import "../Components"
import "../JS/Params.js" as Params

// Where the tracker sends its data: the main server, a second server that
// gets a copy, and how long the tracker may hold data back.
PageBase {
    id: page

    objectName: "pageConnection"
    headerText: qsTr("В данном разделе представлены настройки адресов систем мониторинга,\nа также интервалов накопления данных при передаче")
    // The header takes two lines.
    topMargin: 45

    readonly property bool isZelk3: mainWindow.checkAvailable(QSettingsCollection.HWZelk3)
    readonly property bool isZelk4: mainWindow.checkAvailable(QSettingsCollection.HWZelk4)

    // The well-known servers. The models listen on different ports for the
    // same system, so each model has its own lists; the last entry is what a
    // setting that matches none of them shows.
    function makeSystems(model, last) {
        var wialon = "192.0.2.10"
        var npPort = model === 3 ? "22036" : "22037"
        return [
            { model: "Wialon", value: { server: wialon, port: model === 3 ? "21289" : "21529", type: "BRX" } },
            { model: "Ombrisk", value: { server: "monitor.ombrisk.example", port: "9999", type: "BRX" } },
            { model: qsTr("Омникомм Онлайн"), value: { server: "192.0.2.20", port: "15334", type: "BRX" } },
            { model: "Gelios", value: { server: "192.0.2.30", port: "20233", type: "BRX" } },
            { model: "Fort", value: { server: "192.0.2.40", port: "65511", type: "BRX" } },
            { model: "Wialon NP BRXT", value: { server: wialon, port: npPort, type: "BRXT" } },
            { model: "Wialon NP BRXU", value: { server: wialon, port: npPort, type: "BRXU" } },
            last
        ]
    }

    readonly property var systemsList3: makeSystems(3, { model: qsTr("Другая"), value: { server: "", port: "", type: "BRX" } })
    readonly property var systemsList4: makeSystems(4, { model: qsTr("Другая"), value: { server: "", port: "", type: "BRX" } })
    readonly property var systemsAuxList3: makeSystems(3, { model: qsTr("Не дублировать"), value: { server: "1", port: "1", type: "Off" } })
    readonly property var systemsAuxList4: makeSystems(4, { model: qsTr("Не дублировать"), value: { server: "1", port: "1", type: "Off" } })

    readonly property var protocolTypesMain: [
        { model: "Brennix", value: "BRX" },
        { model: "EGTS", value: "EGTS" },
        { model: "BRXT", value: "BRXT" },
        { model: "BRXU", value: "BRXU" }
    ]
    readonly property var protocolTypesAux: [{ model: qsTr("Выключен"), value: "Off" }].concat(protocolTypesMain)

    // A preset fills the three controls; they report the command themselves.
    function applyPreset(preset, address, port, type) {
        address.text = preset.server
        port.text = preset.port
        type.setCurrentValue(preset.type)
    }

    function systemsChanged(preset) { applyPreset(preset, smsd0, smsd1, smsd2) }
    function systemsAuxChanged(preset) { applyPreset(preset, sasd0, sasd1, sasd2) }

    // The preset that stands for what the tracker holds; a selection from
    // code does not run the callback, so the fields keep what was read.
    function showPreset(box, address, port, type) {
        if (!box)
            return
        box.setCurrentValue({ server: String(address.text), port: String(port.text),
                              type: String(type.currentValue) }, box.modelsList.length - 1)
    }

    // Only the connected model's preset box is shown; type 5 has none.
    function presetBox(forZelk3, forZelk4) {
        return isZelk3 ? forZelk3 : (isZelk4 ? forZelk4 : null)
    }

    function setSMSD(params) {
        Params.fill([smsd0, smsd1, smsd2], params)
        showPreset(presetBox(system3, system4), smsd0, smsd1, smsd2)
    }
    function getSMSD() { return Params.read([smsd0, smsd1, smsd2]) }

    function setSASD(params) {
        Params.fill([sasd0, sasd1, sasd2], params)
        showPreset(presetBox(systemAux3, systemAux4), sasd0, sasd1, sasd2)
    }
    function getSASD() { return Params.read([sasd0, sasd1, sasd2]) }

    function setSSPR(params) { Params.fill([sspr0, sspr1, sspr2], params) }
    function getSSPR() { return Params.read([sspr0, sspr1, sspr2]) }

    StyledText {
        text: qsTr("Система мониторинга")
        font.pixelSize: 14
        font.bold: true
    }

    Grid {
        columns: 2
        columnSpacing: 20
        rowSpacing: 10

        // One cell whatever the model, so the fields keep their places on a
        // model without presets.
        Column {
            width: 200
            ComboBoxCustomTextUpGrey {
                id: system3
                label: qsTr("Система мониторинга")
                visible: page.isZelk3
                modelsList: page.systemsList3
                callback: page.systemsChanged
            }
            ComboBoxCustomTextUpGrey {
                id: system4
                label: qsTr("Система мониторинга")
                visible: page.isZelk4
                modelsList: page.systemsList4
                callback: page.systemsChanged
            }
        }

        ComboBoxCustomTextUp {
            id: smsd2
            objectName: "SMSD"
            label: qsTr("Тип протокола")
            modelsList: page.protocolTypesMain
        }

        TextFieldCustomTextUp {
            id: smsd0
            objectName: "SMSD"
            label: qsTr("IP-адрес иди DNS")
        }

        TextFieldCustomTextUp {
            id: smsd1
            objectName: "SMSD"
            label: qsTr("Порт")
            validator: IntValidator { bottom: 1; top: 99999 }
        }
    }

    StyledText {
        text: qsTr("Дублирование информации на второй сервер")
        font.pixelSize: 14
        font.bold: true
    }

    Grid {
        id: auxGrid

        // Hidden, not emptied: the values still go to the tracker.
        readonly property bool serverOn: sasd2.currentValue !== "Off"

        columns: 2
        columnSpacing: 20
        rowSpacing: 10

        Column {
            width: 200
            ComboBoxCustomTextUpGrey {
                id: systemAux3
                label: qsTr("Второй сервер")
                visible: page.isZelk3
                modelsList: page.systemsAuxList3
                callback: page.systemsAuxChanged
            }
            ComboBoxCustomTextUpGrey {
                id: systemAux4
                label: qsTr("Второй сервер")
                visible: page.isZelk4
                modelsList: page.systemsAuxList4
                callback: page.systemsAuxChanged
            }
        }

        ComboBoxCustomTextUp {
            id: sasd2
            objectName: "SASD"
            label: qsTr("Тип протокола")
            visible: auxGrid.serverOn
            modelsList: page.protocolTypesAux
        }

        TextFieldCustomTextUp {
            id: sasd0
            objectName: "SASD"
            label: qsTr("IP-адрес или DNS")
            visible: auxGrid.serverOn
        }

        TextFieldCustomTextUp {
            id: sasd1
            objectName: "SASD"
            label: qsTr("Порт")
            visible: auxGrid.serverOn
            validator: IntValidator { bottom: 1; top: 99999 }
        }
    }

    SpinBoxCustomTextRight {
        id: sspr0
        objectName: "SSPR"
        label: qsTr("Интервал подключения трекера к WEB-конфигуратору , (мин.)")
        maxValue: 10080
    }

    SpinBoxCustomTextRight {
        id: sspr1
        objectName: "SSPR"
        label: qsTr("Макс. задержка передачи данных на основной\n сервер , (x10 сек.)")
        maxValue: 17280
    }

    SpinBoxCustomTextRight {
        id: sspr2
        objectName: "SSPR"
        label: qsTr("Макс. задержка передачи данных на второй\n сервер , (x10 сек.)")
        maxValue: 17280
    }
}
