import QtQuick 2.7
import QSettingsCollection 1.0
import "../Components"

// The panel in which the user chooses how the program reaches the tracker.
// Nothing it shows takes effect before "Применить".
Rectangle {
    id: pageSettings

    objectName: "pageSettings"
    width: mainWindow.widthSlice * 2
    height: mainWindow.widthSlice * 2
    color: mainWindow.color
    border.color: "#21be2b"
    radius: 4

    function setSettings(params) {
        trackerId.text = params[1]
        trackerPassword.text = params[2]
    }

    function getSettings() {
        return [workModeSelector.currentValue, trackerId.text, trackerPassword.text].join(",")
    }

    function closeSettings() {
        visible = false
    }

    function usesTrackerId(mode) {
        return mode === QSettingsCollection.WORK_MODE_TCP || mode === QSettingsCollection.WORK_MODE_BT
    }

    function usesPassword(mode) {
        return mode === QSettingsCollection.WORK_MODE_TCP || mode === QSettingsCollection.WORK_MODE_USB
    }

    // The window's connected area disables itself while the panel is shown.
    onVisibleChanged: {
        if (visible)
            workModeSelector.setCurrentValue(mainWindow.workMode)
    }

    Column {
        x: 10
        y: 10
        spacing: 5

        ComboBoxCustomTextRight {
            id: workModeSelector
            label: qsTr("Режим работы")
            // A pick here reports nothing; the choice is read on apply.
            callback: function (value) {}
        }

        TextFieldCustomTextRight {
            id: trackerId
            label: qsTr("ID трекера")
            visible: pageSettings.usesTrackerId(workModeSelector.currentValue)
        }

        TextFieldCustomTextRight {
            id: trackerPassword
            label: qsTr("Пароль трекера")
            echoMode: TextInput.PasswordEchoOnEdit
            visible: pageSettings.usesPassword(workModeSelector.currentValue)
        }

        Row {
            spacing: 5

            ButtonEx {
                objectName: "settingsApply"
                text: qsTr("Применить")
                callback: function () {
                    mainWindow.signalSettingsChanged()
                    pageSettings.closeSettings()
                }
            }

            ButtonEx {
                objectName: "settingsCancel"
                text: qsTr("Отмена")
                callback: function () { pageSettings.closeSettings() }
            }
        }
    }

    Component.onCompleted: {
        var modes = QSettingsCollection.getAvaibleWorkModes()
        var entries = []
        for (var i = 0; i < modes.length; ++i)
            entries.push({ model: QSettingsCollection.getWorkModeStr(modes[i]), value: modes[i] })
        workModeSelector.modelsList = entries
    }
}
