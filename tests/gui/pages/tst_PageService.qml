import QtQuick 2.7

// The service page: which commands a model and firmware offer, what each
// button sends, and the password change.
PageTestCase {
    name: "PageService"
    page: "PageService"

    readonly property var buttons: ["serviceFRST", "serviceDTRI", "servicePNT", "serviceGRST",
                                    "serviceMRST", "serviceFactory", "serviceUpdateFw", "serviceSRBT"]

    function shownButtons() {
        var shown = []
        for (var i = 0; i < buttons.length; ++i) {
            if (runner.isShown(runner.find(buttons[i])))
                shown.push(buttons[i].substring(7))
        }
        return shown
    }

    function test_rowsOfAModel_data() {
        return [
            { tag: "type 3, firmware 39", type: 3, fwVer: 39, shown: ["FRST", "Factory", "UpdateFw", "SRBT"] },
            { tag: "type 3, firmware 40", type: 3, fwVer: 40, shown: ["FRST", "MRST", "Factory", "UpdateFw", "SRBT"] },
            { tag: "type 3, firmware 46", type: 3, fwVer: 46, shown: ["FRST", "MRST", "Factory", "UpdateFw", "SRBT"] },
            { tag: "type 3, firmware 47", type: 3, fwVer: 47,
              shown: ["FRST", "DTRI", "PNT", "GRST", "MRST", "Factory", "UpdateFw", "SRBT"] },
            { tag: "type 4, firmware 90", type: 4, fwVer: 90, shown: ["FRST", "Factory", "UpdateFw", "SRBT"] },
            { tag: "type 4, firmware 91", type: 4, fwVer: 91, shown: ["FRST", "DTRI", "GRST", "Factory", "UpdateFw", "SRBT"] },
            { tag: "type 4, firmware 95", type: 4, fwVer: 95,
              shown: ["FRST", "DTRI", "PNT", "GRST", "Factory", "UpdateFw", "SRBT"] },
            { tag: "type 5, no factory profile", type: 5, fwVer: 200, shown: ["FRST", "UpdateFw", "SRBT"] }
        ]
    }

    function test_rowsOfAModel(data) {
        runner.load(page, data.type, 0, data.fwVer)
        compare(shownButtons(), data.shown)
    }

    function test_buttonsSendTheirCommand_data() {
        return [
            { tag: "clear memory", button: "serviceFRST", call: ["signalExecCommand", "FRST", ""] },
            { tag: "connect to the server", button: "serviceDTRI", call: ["signalExecCommand", "DTRI", ""] },
            { tag: "track point", button: "servicePNT", call: ["signalExecCommand", "PNT", ""] },
            { tag: "GPS restart", button: "serviceGRST", call: ["signalExecCommand", "GRST", ""] },
            { tag: "SIM check", button: "serviceMRST", call: ["signalExecCommand", "MRST", ""] },
            { tag: "reboot", button: "serviceSRBT", call: ["signalExecCommand", "SRBT", ""] }
        ]
    }

    function test_buttonsSendTheirCommand(data) {
        runner.load(page, 3, 0, 100)
        waitForRendering(runner.page)
        mouseClick(runner.find(data.button))
        compare(runner.window.calls, [data.call])
    }

    function test_firmwareButtonOpensTheDialogExceptOverTheRelay_data() {
        return [
            { tag: "USB", mode: 0, opens: true },
            { tag: "Bluetooth", mode: 2, opens: true },
            { tag: "relay server", mode: 1, opens: false }
        ]
    }

    function test_firmwareButtonOpensTheDialogExceptOverTheRelay(data) {
        runner.load(page, 4, 0, 100)
        runner.window.workMode = data.mode
        waitForRendering(runner.page)
        var dialog = runner.find("firmwareDialog")
        verify(dialog)
        compare(dialog.title, "Загрузить прошивку")
        compare(dialog.nameFilters, ["Binary files (*.kdbin)"])
        mouseClick(runner.find("serviceUpdateFw"))
        compare(dialog.visible, data.opens)
        compare(runner.window.calls, [])
        if (dialog.visible)
            dialog.close()
    }

    function test_factorySettingsLoadTheModelsProfileAndApply() {
        runner.load(page, 4, 0, 100)
        waitForRendering(runner.page)
        mouseClick(runner.find("serviceFactory"))
        compare(runner.window.calls, [["signalLoadProfile", ":/factory_settings/FactorySettings/BRENNIX_4.brennix"],
                                      ["signalAcceptSettings"]])
    }

    function test_passwordIsSentOnlyWhenAcceptable_data() {
        return [
            { tag: "four digits", typed: "5678", field: "5678", sent: true },
            { tag: "eight digits", typed: "12345678", field: "12345678", sent: true },
            { tag: "letters are not taken", typed: "a5b6c7d8", field: "5678", sent: true },
            { tag: "too short", typed: "12", field: "12", sent: false },
            { tag: "below the smallest", typed: "0999", field: "0999", sent: false },
            { tag: "nothing typed", typed: "", field: "", sent: false },
            { tag: "no ninth digit", typed: "123456789", field: "12345678", sent: true }
        ]
    }

    function test_passwordIsSentOnlyWhenAcceptable(data) {
        runner.load(page, 4)
        waitForRendering(runner.page)
        var button = runner.find("setPasswordButton")
        var field = button.parent.children[0]
        mouseClick(field)
        for (var i = 0; i < data.typed.length; ++i)
            keyClick(data.typed.charAt(i))
        compare(field.text, data.field)
        mouseClick(button)
        compare(runner.window.calls, data.sent ? [["signalSetPassowrd", data.field]] : [])
    }

    function test_englishNamesOnlyThePasswordAndFactoryButtons() {
        verify(translations.load("English"))
        try {
            runner.load(page, 3, 0, 100)
            compare(runner.find("setPasswordButton").text, "Change password")
            compare(runner.find("serviceFactory").text, "Factory settings")
            compare(runner.find("serviceFRST").text, "Очистка Flash-памяти")
            compare(runner.page.headerText, "В данном разделе представлены служебные команды трекера")
        } finally {
            verify(translations.load(""))
        }
        compare(runner.find("setPasswordButton").text, "Сменить пароль")
    }
}
