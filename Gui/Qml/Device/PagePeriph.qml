import QtQuick 2.7
import QSettingsCollection 1.0
import "../Components"

// What is wired to the tracker, one collapsible section per kind of
// peripheral. The page only forwards each command to the section that shows
// it; a closed section keeps its values, and they are sent all the same.
PageBase {
    id: page

    objectName: "pagePeriph"
    headerText: qsTr("В данном разделе представлены настройки, определяющие\nвзаимодействие трекера с внешними датчиками")
    // The header takes two lines.
    topMargin: 45

    readonly property bool type3: mainWindow.checkAvailable(QSettingsCollection.HWZelk3)
    readonly property bool type3or4: type3 || mainWindow.checkAvailable(QSettingsCollection.HWZelk4)

    function setS485(params) { rs485.setDriver(params[0]) }
    function getS485() { return rs485.getDriver() }
    function setS232(params) { rs232.setDriver(params[0]) }
    function getS232() { return rs232.getDriver() }
    function setLSID(params) { rs485.setLSID(params) }
    function getLSID() { return rs485.getLSID() }
    function setSFUL(params) { sful.setSFUL(params) }
    function getSFUL() { return sful.getSFUL() }
    function setSPWR(params) { ign.setSPWR(params) }
    function getSPWR() { return ign.getSPWR() }
    function setSUPWR(params) { ign.setSUPWR(params) }
    function getSUPWR() { return ign.getSUPWR() }
    function setSREL(params) { io.setSREL(params) }
    function getSREL() { return io.getSREL() }
    function setSREL2(params) { io.setSREL2(params) }
    function getSREL2() { return io.getSREL2() }
    function setDINP(params) { io.setDINP(params) }
    function getDINP() { return io.getDINP() }
    function setBTCF(params) { bt.setBTCF(params) }
    function getBTCF() { return bt.getBTCF() }
    function setENGC(params) { can.setENGC(params) }
    function getENGC() { return can.getENGC() }
    function setSDCF(params) { sdBox.setSDCF(params) }
    function getSDCF() { return sdBox.getSDCF() }

    MessagesHeader {
        id: rs485Header
        text: qsTr("Датчики RS-485 и Bluetooth")
        visible: page.type3or4
    }

    PeriphDriver {
        id: rs485
        place: "S485"
        visible: page.type3or4 && rs485Header.visibleEx
        // Setting the module through its own setter also reports "BTCF", so
        // a derived change is queued together with the address that caused it.
        onBluetoothNeeded: page.setBTCF([btcf])
    }

    MessagesHeader {
        id: rs232Header
        text: qsTr("RS232")
        visible: page.type3
    }

    PeriphDriver {
        id: rs232
        place: "S232"
        visible: page.type3 && rs232Header.visibleEx
    }

    MessagesHeader {
        id: sfulHeader
        text: qsTr("Сглаживание данных")
        visible: page.type3or4
    }

    PeriphSFUL {
        id: sful
        visible: page.type3or4 && sfulHeader.visibleEx
    }

    MessagesHeader {
        id: ignHeader
        text: qsTr("Датчик зажигания")
        visible: page.type3or4
    }

    PeriphIGN {
        id: ign
        visible: page.type3or4 && ignHeader.visibleEx
    }

    MessagesHeader {
        id: ioHeader
        text: qsTr("Входы/Выходы")
        visible: page.type3or4
    }

    PeriphIO {
        id: io
        visible: page.type3or4 && ioHeader.visibleEx
    }

    // The module follows the sensor addresses; the user never sets it here.
    MessagesHeader {
        id: btHeader
        text: qsTr("Bluetooth")
        visible: false
    }

    PeriphBT {
        id: bt
        visible: false
    }

    MessagesHeader {
        id: canHeader
        text: qsTr("CAN")
        visible: page.type3
    }

    PeriphCAN {
        id: can
        visible: page.type3 && canHeader.visibleEx
    }

    MessagesHeader {
        id: sdBoxHeader
        text: qsTr("SD-Box")
        visible: page.type3
    }

    PeriphSdBox {
        id: sdBox
        visible: page.type3 && sdBoxHeader.visibleEx
    }
}
