import QtQuick 2.7
import QSettingsCollection 1.0
import "../Components"
import "../JS/Params.js" as Params

// The mobile data access of the SIM cards: APN, user name and password, each
// picked from an operator's preset or typed by hand.
PageBase {
    id: page

    objectName: "pageSettingsSim"
    headerText: qsTr("В данном разделе представлены настройки используемых сим-карт")

    // The last entry stands for any access the presets do not know.
    readonly property var operatorsList: [
        { model: "Beeline", value: { apn: "apn.beeline.example", user: "user.beeline.example", pass: "pass.beeline.example" } },
        { model: "MTS", value: { apn: "apn.mts.example", user: "user.mts.example", pass: "pass.mts.example" } },
        { model: "Megafon", value: { apn: "internet", user: "user.megafon.example", pass: "pass.megafon.example" } },
        { model: "M2M Express", value: { apn: "apn.m2m.example", user: "", pass: "" } },
        { model: "Next", value: { apn: "next", user: "", pass: "" } },
        { model: qsTr("Другая"), value: { apn: "", user: "", pass: "" } }
    ]

    // The fields report the command themselves as they change.
    function fillAccess(preset, fields) {
        fields[0].text = preset.apn
        fields[1].text = preset.user
        fields[2].text = preset.pass
    }

    function showOperator(box, fields) {
        box.setCurrentValue({ apn: String(fields[0].text), user: String(fields[1].text),
                              pass: String(fields[2].text) }, operatorsList.length - 1)
    }

    function operatorsChanged(preset) { fillAccess(preset, [sgdt0, sgdt1, sgdt2]) }
    function operators2Changed(preset) { fillAccess(preset, [sgdt2_0, sgdt2_1, sgdt2_2]) }

    function setSGDT(params) {
        Params.fill([sgdt0, sgdt1, sgdt2], params)
        showOperator(operators, [sgdt0, sgdt1, sgdt2])
    }
    function getSGDT() { return Params.read([sgdt0, sgdt1, sgdt2]) }

    function setSGDT2(params) {
        Params.fill([sgdt2_0, sgdt2_1, sgdt2_2], params)
        showOperator(operators2, [sgdt2_0, sgdt2_1, sgdt2_2])
    }
    function getSGDT2() { return Params.read([sgdt2_0, sgdt2_1, sgdt2_2]) }

    StyledText {
        text: qsTr("SIM-1")
        font.pixelSize: 14
        font.bold: true
    }

    ComboBoxCustomTextRight {
        id: operators
        label: qsTr("Оператор")
        modelsList: page.operatorsList
        callback: page.operatorsChanged
    }

    TextFieldCustomTextRight {
        id: sgdt0
        objectName: "SGDT"
        label: "APN"
    }

    TextFieldCustomTextRight {
        id: sgdt1
        objectName: "SGDT"
        label: qsTr("Пользователь")
    }

    // Shown while edited only, as the tracker's own password is.
    TextFieldCustomTextRight {
        id: sgdt2
        objectName: "SGDT"
        label: qsTr("Пароль")
        echoMode: TextInput.PasswordEchoOnEdit
    }

    // Only type 3 carries a second SIM card.
    Column {
        spacing: 10
        visible: mainWindow.checkAvailable(QSettingsCollection.HWZelk3)

        StyledText {
            text: qsTr("SIM-2")
            font.pixelSize: 14
            font.bold: true
        }

        ComboBoxCustomTextRight {
            id: operators2
            label: qsTr("Оператор")
            modelsList: page.operatorsList
            callback: page.operators2Changed
        }

        TextFieldCustomTextRight {
            id: sgdt2_0
            objectName: "SGDT2"
            label: "APN"
        }

        TextFieldCustomTextRight {
            id: sgdt2_1
            objectName: "SGDT2"
            label: qsTr("Пользователь")
        }

        TextFieldCustomTextRight {
            id: sgdt2_2
            objectName: "SGDT2"
            label: qsTr("Пароль")
            echoMode: TextInput.PasswordEchoOnEdit
        }
    }
}
