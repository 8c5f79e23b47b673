import QtQuick 2.7
import QtQuick.Controls 2.0
import QtQuick.Layouts 1.3
import QtQuick.Dialogs 1.2
import QSettingsCollection 1.0
// The project's own components come last so that its Menu is the one used,
// not the Controls' Menu of the same name.
import "Components"
import "Device"

BaseWindow {
    id: mainWindow

    objectName: "mainWindow"
    visible: false

    property bool isConnected: true
    property bool isLoading: false
    // One binding for both reasons to disable the connected area. Assigned
    // from the loading state and saved/restored by the settings panel, it
    // could stay disabled after loading had ended behind the open panel.
    property bool isEnabled: !isLoading && !pageSettings.visible
    property bool isPasswordEnabled: !isLoading
    property bool isPasswordError: false
    property int workMode: QSettingsCollection.WORK_MODE_USB
    property int hwVer: 0
    property int hwVerLo: 0
    property int swVer: 0
    property int fwVer: 0
    property int sPro: 0
    property int trackerId: 0
    property string defaultPassword: "5809"
    property int currentPage: menuLoader.currentPage
    property bool acceptedButtonActive: true
    property bool hwZelk4: checkAvailable(QSettingsCollection.HWZelk4) && hwVerLo === 0
    property bool hwZelk4_1: checkAvailable(QSettingsCollection.HWZelk4) && hwVerLo === 1
    property bool sproexample: sPro === 99 && swVer === 264345
    property bool extInputsVisivle: checkAvailable(QSettingsCollection.HWZelk3)
    property string nameState: qsTr("Состояние")
    property string nameImp: qsTr("Импульсы")
    property string nameFreq: qsTr("Частота")
    property string nameVol: qsTr("Напряжение")
    property string nameIn1: hwVer === QSettingsCollection.HWZelk4 && hwVerLo !== 1 ? "DIN" : qsTr("Вход 1")
    property string nameIn2: hwVer === QSettingsCollection.HWZelk4 && hwVerLo !== 1 ? "1Wire" : qsTr("Вход 2")
    property string nameIn3: hwVer === QSettingsCollection.HWZelk4 && hwVerLo === 1 ? "1Wire" : qsTr("Вход 3")
    property string nameStartStop: qsTr("Остановка или начало движения")
    property string versionProgramm: "0.0.5.3"
    property string dateProgramm: "07.2024"

    signal signalCommandParamsChanged(string cmd)
    signal signalConsoleModeChanged(bool mode)
    signal signalStateModeChanged(bool mode)
    signal signalBluetoothScanModeChanged(bool mode)
    signal signalOWScanModeChanged(bool mode)
    signal signalRawCommand(string cmd)
    signal signalAcceptSettings()
    signal signalExecCommand(string cmd, string params)
    signal signalSettingsChanged()
    signal signalUpdateFw(string fileName)
    signal signalSaveProfile(string fileName)
    signal signalLoadProfile(string fileName)
    signal signalLoadSDBox(string fileName)
    signal signalSaveWln(string fileName)
    signal signalPasswordChanged()
    signal signalSetPassowrd(string password)
    signal signalRescanOwBus()

    function setWorkMode(mode) {
        workMode = mode
    }

    function setConnectionState(state) {
        isConnected = state
        if (state) {
            menuLoader.currentPage = 0
        } else {
            hwVer = 0
            hwVerLo = 0
        }
    }

    function setLoading(state) {
        isLoading = state
        isPasswordEnabled = !state
    }

    function setPasswordEnabled(state) {
        isPasswordEnabled = state
    }

    function setPasswordError(state) {
        isPasswordError = state
    }

    function getPassword() {
        return titleBar.getPassword()
    }

    function setPassword(password) {
        titleBar.setPassword(password)
    }

    function showErrorDialog(msg) {
        errorDialog.text = msg
        errorDialog.open()
    }

    function showInfoDialog(msg) {
        infoDialog.text = msg
        infoDialog.open()
    }

    function openSaveWln() {
        saveWlnFile.open()
    }

    function commandParamsChanged(objName) {
        signalCommandParamsChanged(objName)
    }

    // The firmware argument is accepted for the pages' sake but not looked at.
    function checkAvailable(reqHWVer, reqFWVer) {
        return hwVer === reqHWVer
    }

    function getFieldInputLabel(nameState, inputName) {
        return "%1 %2".arg(nameState).arg(inputName)
    }

    function setPageConsole(state) {
        acceptedButtonActive = !state
        signalConsoleModeChanged(state)
    }

    function setPageState(state) {
        acceptedButtonActive = !state
        signalStateModeChanged(state)
    }

    function setPageBluetoothScan(state) {
        acceptedButtonActive = !state
        signalBluetoothScanModeChanged(state)
    }

    function setPageOWScan(state) {
        signalOWScanModeChanged(state)
    }

    function sendRawCommand(cmd) {
        signalRawCommand(cmd)
    }

    FontLoader {
        id: localFont
        source: "qrc:/fonts/Gui/Qml/Fonts/PTSans-Regular.ttf"
    }

    // The bold face of the same family, for the bold labels. Without it Qt
    // takes the family's bold from the system where the machine happens to
    // have one, and elsewhere thickens the regular glyphs at their regular
    // widths: bold labels would look and measure differently per machine.
    FontLoader {
        id: localFontBold
        source: "qrc:/fonts/Gui/Qml/Fonts/PTSans-Bold.ttf"
    }

    Column {
        y: 5
        width: parent.width
        spacing: 5

        Title {
            id: titleBar
        }

        Item {
            id: connectedArea
            objectName: "connectedArea"

            width: parent.width
            height: workRow.y + workRow.height
            visible: mainWindow.isConnected
            enabled: mainWindow.isEnabled
            opacity: enabled ? 1 : 0.5

            Row {
                id: workRow
                y: 5
                spacing: 20

                Loader {
                    id: menuLoader
                    objectName: "menuLoader"

                    property int currentPage: 0

                    width: mainWindow.widthSlice
                    enabled: mainWindow.hwVer !== 0
                    source: "Device/Zelk%1Menu.qml".arg(mainWindow.hwVer)
                    onStatusChanged: {
                        if (status === Loader.Error)
                            console.warn("No menu for hardware type", mainWindow.hwVer)
                    }
                }

                Rectangle {
                    id: bodyPlace
                    objectName: "bodyPlace"

                    width: mainWindow.widthSlice * 3 - 30
                    height: mainWindow.height - titleBar.height - 70
                    color: mainWindow.color

                    Image {
                        anchors.fill: parent
                        source: "qrc:/images/Gui/Qml/Images/BG/bg_connection.png"
                        fillMode: Image.Stretch
                    }

                    Rectangle {
                        anchors.centerIn: parent
                        width: parent.width - 20
                        height: parent.height - 20
                        color: "black"
                        opacity: 0.85

                        Loader {
                            id: contentLoader
                            objectName: "contentLoader"

                            anchors.fill: parent
                            enabled: mainWindow.hwVer !== 0
                            source: "Device/Zelk%1Content.qml".arg(mainWindow.hwVer)
                            onStatusChanged: {
                                if (status === Loader.Error)
                                    console.warn("No pages for hardware type", mainWindow.hwVer)
                            }
                        }
                    }
                }
            }

            Column {
                x: 10
                y: workRow.y + workRow.height - 95
                spacing: 5

                DialogSave {
                    id: saveProfile
                    objectName: "saveProfile"
                    title: qsTr("Сохранить профиль")
                    nameFilters: ["Brennix profile (*.brennix)"]
                    callback: function (fileName) { mainWindow.signalSaveProfile(fileName) }
                }

                DialogSave {
                    id: saveWlnFile
                    objectName: "saveWlnFile"
                    title: qsTr("Сохранить WLN файл")
                    callback: function (fileName) { mainWindow.signalSaveWln(fileName) }
                }

                DialogOpen {
                    id: openProfile
                    objectName: "openProfile"
                    title: qsTr("Загрузить профиль")
                    nameFilters: ["Brennix profile (*.brennix)"]
                    callback: function (fileName) { mainWindow.signalLoadProfile(fileName) }
                }

                DialogOpen {
                    id: openSdBox
                    objectName: "openSdBox"
                    title: qsTr("Выбрать SDBox файл")
                    nameFilters: ["Brennix profile (*.BB1)"]
                    callback: function (fileName) { mainWindow.signalLoadSDBox(fileName) }
                }

                MenuLink {
                    objectName: "saveProfileLink"
                    text: qsTr("Сохранить профиль")
                    visible: mainWindow.acceptedButtonActive
                    callback: function () { saveProfile.open() }
                }

                MenuLink {
                    objectName: "loadProfileLink"
                    text: qsTr("Загрузить профиль")
                    visible: mainWindow.acceptedButtonActive
                    callback: function () { openProfile.open() }
                }
            }

            ButtonEx {
                objectName: "acceptButton"
                anchors.right: workRow.right
                y: workRow.y + workRow.height + 15
                text: qsTr("Применить настройки")
                visible: mainWindow.acceptedButtonActive
                callback: function () { mainWindow.signalAcceptSettings() }
            }
        }
    }

    ButtonEx {
        id: settingsBtn1
        objectName: "settingsBtn1"
        x: 10
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 60
        text: qsTr("Конвертировать SDBox")
        callback: function () { openSdBox.open() }
    }

    ButtonEx {
        id: settingsBtn
        objectName: "settingsBtn"
        x: 10
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 14
        text: qsTr("Режим конфигуратора: %1").arg(QSettingsCollection.getWorkModeStr(mainWindow.workMode))
        callback: function () { pageSettings.visible = !pageSettings.visible }
    }

    ProgressBar {
        id: progressBar
        objectName: "progressBar"
        anchors.left: settingsBtn.right
        anchors.leftMargin: 60
        anchors.bottom: settingsBtn.bottom
        // Short enough to end before the apply button at the right edge.
        width: 150
        indeterminate: true
        visible: mainWindow.isLoading
    }

    PageSettings {
        id: pageSettings
        anchors.centerIn: parent
        visible: false
    }

    MessageDialog {
        id: errorDialog
        objectName: "errorDialog"
        visible: false
        title: qsTr("Ошибка!")
    }

    MessageDialog {
        id: infoDialog
        objectName: "infoDialog"
        visible: false
        title: qsTr("Информация")
    }

    // Over everything: it sees each press first.
    FocusGuard {
        anchors.fill: parent
        z: 1000
    }
}
