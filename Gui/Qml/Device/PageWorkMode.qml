import QtQuick 2.7
import QSettingsCollection 1.0
import "../Components"
import "../JS/Params.js" as Params

// How the tracker tells parking from driving, and how it lives on its own
// battery.
PageBase {
    id: page

    objectName: "pageTraffic"
    headerText: qsTr("В данном разделе представлены настройки\nрежима стоянки и работы от АКБ")
    // The header takes two lines.
    topMargin: 45

    readonly property bool isPersonal: mainWindow.checkAvailable(QSettingsCollection.HWPersonal)

    // Type 5 has no ignition input, and its accelerometer is always in use.
    readonly property var sslpIgnTypesList: isPersonal ? [] : [
        { model: qsTr("Не используется"), value: "0" },
        { model: qsTr("Используется для\nфиксации режима \nстоянки"), value: "1" },
        { model: qsTr("Используется для\nфиксации режима \nстоянки и движения"), value: "2" },
        { model: qsTr("Режим стоянки/движения\nопределяется \nисключительно\nдатчиком зажигания"), value: "3" }
    ]
    readonly property var sslpAccTypesList: (isPersonal ? [] : [{ model: qsTr("Не используется"), value: "0" }])
        .concat([{ model: qsTr("Используется"), value: "1" }])
    readonly property var bpwrVBatMode: [
        { model: qsTr("Продолжать работать\nв активном режиме"), value: "0" },
        { model: qsTr("Переходить в режим\nэнергосбережения"), value: "1" },
        { model: qsTr("Переходить в режим\nэнергосбережения с учетом\nданных от датчика движения"), value: "2" },
        { model: qsTr("Переходить в режим\nэнергосбережения с учетом\nданных от датчика движения\nи датчика наклона"), value: "3" }
    ]

    readonly property string batteryMode: String(bpwr4.currentValue)

    function setSSLP(params) { Params.fill([sslp0, sslp1, sslp2, sslp3], params) }
    function getSSLP() { return Params.read([sslp0, sslp1, sslp2, sslp3]) }

    // The tracker's order, not the page's: the mode is its fourth parameter.
    function setBPWR(params) { Params.fill([bpwr1, bpwr2, bpwr3, bpwr4, bpwr5], params) }
    function getBPWR() { return Params.read([bpwr1, bpwr2, bpwr3, bpwr4, bpwr5]) }

    ComboBoxCustomTextRight {
        id: sslp0
        objectName: "SSLP"
        label: qsTr("Использование датчика зажигания \nдля определения движения/остановки")
        heightComboBox: 70
        modelsList: page.sslpIgnTypesList
    }

    ComboBoxCustomTextRight {
        id: sslp1
        objectName: "SSLP"
        label: qsTr("Использование акселерометра\nдля опредления движения/остановки")
        modelsList: page.sslpAccTypesList
    }

    SpinBoxCustomTextRight {
        id: sslp2
        objectName: "SSLP"
        label: qsTr("Пороговый уровень акселерометра")
    }

    SpinBoxCustomTextRight {
        id: sslp3
        objectName: "SSLP"
        label: qsTr("Интервал времени фиксации стоянки, (сек.)")
    }

    ComboBoxCustomTextRight {
        id: bpwr4
        objectName: "BPWR"
        label: qsTr("Режим работы при питании\nот внутренней АКБ")
        heightComboBox: 70
        modelsList: page.bpwrVBatMode
    }

    // Hidden boxes keep their values and are still sent.
    SpinBoxCustomTextRight {
        id: bpwr1
        objectName: "BPWR"
        label: qsTr("Периодичность пробуждения при питании\nот внутренней АКБ, (х10мин)")
        visible: ["1", "2", "3"].indexOf(page.batteryMode) >= 0
    }

    SpinBoxCustomTextRight {
        id: bpwr2
        objectName: "BPWR"
        label: qsTr("Интервал работы трекера при появлении сигнала\nот датчика движения или наклона (x10сек)")
        visible: ["2", "3"].indexOf(page.batteryMode) >= 0
    }

    SpinBoxCustomTextRight {
        id: bpwr5
        objectName: "BPWR"
        label: qsTr("Изменение угла датчика наклона, при котором\nпроисходит пробуждение трекера (град)")
        visible: page.batteryMode === "3"
    }

    SpinBoxCustomTextRight {
        id: bpwr3
        objectName: "BPWR"
        label: qsTr("Периодичность пробуждения при питании от внутренней АКБ\n  с критически низким уровнем напряжения, (x60мин)")
    }
}
