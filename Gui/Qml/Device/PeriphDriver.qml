import QtQuick 2.7
import QSettingsCollection 1.0
import "../Components"
import "../JS/Params.js" as Params

// One serial interface's sensor driver. The RS-485 place also carries the
// addresses of the four sensors on that bus; the RS-232 place has the same
// fields, but they stay hidden and are never filled.
Column {
    id: driver

    // "S485" or "S232": the command of this interface.
    property string place
    property alias currentDriver: typeDriver.currentValue
    property var driversList: []

    // A sensor address changed and the Bluetooth module has to follow it:
    // "1" to switch it on, "0" to switch it off.
    signal bluetoothNeeded(string btcf)

    spacing: 10

    function setDriver(value) {
        Params.show(typeDriver, value)
    }

    function getDriver() {
        return Params.valueOf(typeDriver)
    }

    function setLSID(params) {
        Params.fill([lsid0, lsid1, lsid2, lsid3], params)
    }

    function getLSID() {
        return Params.read([lsid0, lsid1, lsid2, lsid3])
    }

    // Sensors on the Bluetooth side of the bus are told apart from wired
    // ones by the first letter of their address.
    function namesBleSensor(address) {
        var text = (address === undefined || address === null) ? "" : String(address)
        return text.length > 0 && "TEAMRIL".indexOf(text.charAt(0)) >= 0
    }

    function checkBleLls(address) {
        if (namesBleSensor(address)) {
            bluetoothNeeded("1")
            return
        }
        var fields = [lsid0, lsid1, lsid2, lsid3]
        for (var i = 0; i < fields.length; ++i) {
            if (namesBleSensor(fields[i].text))
                return
        }
        bluetoothNeeded("0")
    }

    function buildDriversList() {
        var list = [{ model: qsTr("ДУТ"), value: "LLS" }, { model: qsTr("NMEA"), value: "NMEA" }]
        // Only the RS-232 port of the type-3 tracker takes a Can-Log adapter.
        if (place === "S232" && mainWindow.checkAvailable(QSettingsCollection.HWZelk3)) {
            list.push({ model: "Can-Log Txt", value: "CANLOGTXT" })
            list.push({ model: "Can-Log Bin", value: "CANLOGBIN" })
        }
        return list
    }

    ComboBoxCustomTextRight {
        id: typeDriver
        objectName: driver.place
        label: qsTr("Тип используемого драйвера\nинтерфейса R") + driver.place
    }

    Column {
        spacing: 10
        visible: driver.place === "S485" && typeDriver.currentValue === "LLS"

        TextFieldCustomTextRight {
            id: lsid0
            objectName: "LSID"
            label: qsTr("Идентификатор датчика 1")
            callback: driver.checkBleLls
        }

        TextFieldCustomTextRight {
            id: lsid1
            objectName: "LSID"
            label: qsTr("Идентификатор датчика 2")
            callback: driver.checkBleLls
        }

        TextFieldCustomTextRight {
            id: lsid2
            objectName: "LSID"
            label: qsTr("Идентификатор датчика 3")
            callback: driver.checkBleLls
        }

        TextFieldCustomTextRight {
            id: lsid3
            objectName: "LSID"
            label: qsTr("Идентификатор датчика 4")
            callback: driver.checkBleLls
        }
    }

    // The options depend on the model, which is known when the page is made.
    Component.onCompleted: {
        driversList = buildDriversList()
        typeDriver.modelsList = driversList
    }
}
