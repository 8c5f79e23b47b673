import QtQuick 2.7
import "qrc:/TestPages"

StubPage {
    objectName: "pageOwScan"

    function appendOWDevice(device) {
        record(["appendOWDevice", device])
    }

    function clearOWDevices() {
        record(["clearOWDevices"])
    }
}
