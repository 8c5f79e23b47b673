import QtQuick 2.7
import "qrc:/TestPages"

StubPage {
    objectName: "pageBlScan"

    property string filter: "-90,0"

    function appendBluetoothDevice(deviceId, deviceSignal, deviceBattery) {
        record(["appendBluetoothDevice", deviceId, deviceSignal, deviceBattery])
    }

    function clearBluetoothDevices() {
        record(["clearBluetoothDevices"])
    }

    function getBluetoothFilter() {
        record(["getBluetoothFilter"])
        return filter
    }
}
