import QtQuick 2.7
import QSettingsCollection 1.0
import "../Components"

// The tracker's service commands, its password and its factory settings.
// No setting command lives here, so no set/get functions.
PageBase {
    id: page

    objectName: "pageSim"
    headerText: qsTr("В данном разделе представлены служебные команды трекера")
    topMargin: 60

    property int buttonWidth: 180

    readonly property bool zelk3: mainWindow.checkAvailable(QSettingsCollection.HWZelk3)
    readonly property bool zelk4: mainWindow.checkAvailable(QSettingsCollection.HWZelk4)

    function execute(command) {
        mainWindow.signalExecCommand(command, "")
    }

    Row {
        spacing: 10

        TextFieldCustom {
            id: newPassword
            Accessible.name: changePassword.text
            // Seen while typed, then hidden like every password of the
            // window, and never handed to accessibility clients.
            echoMode: TextInput.PasswordEchoOnEdit
            validator: IntValidator { bottom: 1000; top: 99999999 }
        }

        ButtonEx {
            id: changePassword
            objectName: "setPasswordButton"
            text: qsTr("Сменить пароль")
            // The tracker refuses anything else, and the refused text would
            // still become the password the tool checks with.
            callback: function () {
                if (newPassword.acceptableInput && /^[0-9]{4,8}$/.test(newPassword.text))
                    mainWindow.signalSetPassowrd(newPassword.text)
            }
        }
    }

    DialogOpen {
        id: firmwareDialog
        objectName: "firmwareDialog"
        title: qsTr("Загрузить прошивку")
        nameFilters: ["Binary files (*.kdbin)"]
        // Not one of its filters: the dialog opens with the firmware filter.
        selectedNameFilter: "All files (*)"
        callback: function (fileName) { mainWindow.signalUpdateFw(fileName) }
    }

    Grid {
        x: 15
        columns: 2
        spacing: 10
        verticalItemAlignment: Grid.AlignVCenter

        ButtonEx {
            objectName: "serviceFRST"
            width: page.buttonWidth
            text: qsTr("Очистка Flash-памяти")
            callback: function () { page.execute("FRST") }
        }
        StyledText {
            font.pixelSize: 11
            text: qsTr("Очистка Черного ящика,\nсброс внутренних фильтров")
        }

        ButtonEx {
            id: dtri
            objectName: "serviceDTRI"
            width: page.buttonWidth
            visible: (page.zelk4 && mainWindow.fwVer > 90) || (page.zelk3 && mainWindow.fwVer > 46)
            text: qsTr("Подключение к серверу")
            callback: function () { page.execute("DTRI") }
        }
        StyledText {
            visible: dtri.visible
            font.pixelSize: 11
            text: qsTr("Внеочередная попытка установления\nсоединения с сервером")
        }

        ButtonEx {
            id: pnt
            objectName: "servicePNT"
            width: page.buttonWidth
            visible: (page.zelk4 && mainWindow.fwVer > 94) || (page.zelk3 && mainWindow.fwVer > 46)
            text: qsTr("Генерация точки")
            callback: function () { page.execute("PNT") }
        }
        StyledText {
            visible: pnt.visible
            font.pixelSize: 11
            text: qsTr("Генерация внеочередной точки пути")
        }

        ButtonEx {
            id: grst
            objectName: "serviceGRST"
            width: page.buttonWidth
            visible: (page.zelk4 && mainWindow.fwVer > 90) || (page.zelk3 && mainWindow.fwVer > 46)
            text: qsTr("Рестарт GPS")
            callback: function () { page.execute("GRST") }
        }
        StyledText {
            visible: grst.visible
            font.pixelSize: 11
            text: qsTr("Холодный рестарт GPS-модуля")
        }

        ButtonEx {
            id: mrst
            objectName: "serviceMRST"
            width: page.buttonWidth
            visible: page.zelk3 && mainWindow.fwVer > 39
            text: qsTr("Проверка SIM-карт")
            callback: function () { page.execute("MRST") }
        }
        StyledText {
            visible: mrst.visible
            font.pixelSize: 11
            text: qsTr("Сохранение инфорамции о наличии\n сим-карт в держателях")
        }

        // Only the models with a factory profile: on the others the apply
        // would write edits the user never asked to write.
        ButtonEx {
            id: factory
            objectName: "serviceFactory"
            width: page.buttonWidth
            visible: page.zelk3 || page.zelk4
            text: qsTr("Заводские настройки")
            callback: function () {
                mainWindow.signalLoadProfile(":/factory_settings/FactorySettings/BRENNIX_%1.brennix".arg(mainWindow.hwVer))
                mainWindow.signalAcceptSettings()
            }
        }
        StyledText {
            visible: factory.visible
            font.pixelSize: 11
            text: qsTr("Установка заводских настроек трекера")
        }

        ButtonEx {
            objectName: "serviceUpdateFw"
            width: page.buttonWidth
            text: qsTr("Обновить прошивку")
            // The relay link carries text and would cut the image's blocks.
            callback: function () {
                if (mainWindow.workMode === QSettingsCollection.WORK_MODE_TCP) {
                    console.debug("Update via tcp")
                    return
                }
                firmwareDialog.open()
            }
        }
        StyledText {
            font.pixelSize: 11
            text: " "
        }

        ButtonEx {
            objectName: "serviceSRBT"
            width: page.buttonWidth
            text: qsTr("Перезагрузка Трекера")
            callback: function () { page.execute("SRBT") }
        }
    }
}
