import QtQuick 2.7
import QtQuick.Controls 2.0
import QtQuick.Dialogs 1.2

Rectangle {
    id: titleBar

    objectName: "titleBar"
    width: mainWindow.width
    height: mainWindow.height / 22
    color: mainWindow.color

    function getPassword() {
        return passwordField.text
    }

    function setPassword(password) {
        passwordField.text = (password === undefined || password === null) ? "" : String(password)
    }

    Image {
        id: logo
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        source: "qrc:/images/Gui/Qml/Images/quorvilen_logo.png"
    }

    Row {
        id: deviceRow
        anchors.left: logo.right
        anchors.leftMargin: 30
        anchors.verticalCenter: parent.verticalCenter
        spacing: 5
        visible: mainWindow.isConnected

        Image {
            anchors.verticalCenter: parent.verticalCenter
            source: "qrc:/images/Gui/Qml/Images/device.png"
        }

        StyledText {
            objectName: "deviceLine"
            anchors.verticalCenter: parent.verticalCenter
            font.pixelSize: 13
            text: "Tolvask%1X. FW %2. ID %3".arg(mainWindow.hwVer === 4 ? "4" : "6")
                                             .arg(mainWindow.fwVer).arg(mainWindow.trackerId)
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    Row {
        anchors.left: deviceRow.right
        anchors.leftMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        visible: mainWindow.isConnected
        enabled: mainWindow.isPasswordEnabled

        StyledText {
            id: passwordLabel
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Пароль: ")
            font.bold: true
            font.pixelSize: 13
        }

        TextField {
            id: passwordField
            objectName: "passwordTracker"
            width: 70
            height: 25
            padding: 2
            font.family: localFont.name
            font.pixelSize: 14
            // The digits show only while the field is being edited; the mark
            // is one the window's font has (see TextFieldCustom), so eight
            // of them fit the field.
            echoMode: TextInput.PasswordEchoOnEdit
            passwordCharacter: "•"
            text: mainWindow.defaultPassword

            background: Rectangle {
                color: "grey"
                radius: 5
                border.color: mainWindow.isPasswordError ? "red" : "black"
            }

            onTextChanged: mainWindow.signalPasswordChanged()

            Accessible.name: passwordLabel.text.replace(/[\s:]+$/, "")
        }
    }

    Row {
        anchors.right: parent.right
        anchors.rightMargin: 14
        y: 2
        spacing: 8

        Button {
            id: aboutButton
            objectName: "aboutButton"
            width: 15
            height: 15
            padding: 0
            flat: true
            text: "?"

            contentItem: StyledText {
                text: aboutButton.text
                color: "grey"
                font.bold: true
                font.pixelSize: 14
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }

            background: Rectangle {
                color: "black"
            }

            // Its own tip rather than the shared one, whose font is not the
            // window's.
            ToolTip {
                id: aboutTip
                objectName: "aboutTip"
                visible: aboutButton.hovered
                delay: 1000
                timeout: 5000
                text: qsTr("О программе")
                font.family: localFont.name
                font.pixelSize: 12
            }
            Accessible.description: aboutTip.text

            onClicked: aboutBox.open()
        }

        Image {
            source: "qrc:/images/Gui/Qml/Images/win_lower.png"

            MouseArea {
                anchors.fill: parent
                onClicked: mainWindow.lower()
            }
        }

        Image {
            source: "qrc:/images/Gui/Qml/Images/win_close.png"

            MouseArea {
                anchors.fill: parent
                onClicked: mainWindow.close()
            }
        }
    }

    MessageDialog {
        id: aboutBox
        objectName: "aboutBox"
        visible: false
        title: qsTr("О программе")
        text: qsTr("Версия программы  ") + mainWindow.versionProgramm + "                 " + "\n\n"
              + qsTr("Дата создания") + "           " + mainWindow.dateProgramm
        onAccepted: Qt.quit()
    }
}
