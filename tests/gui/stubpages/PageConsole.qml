import QtQuick 2.7
import "qrc:/TestPages"

StubPage {
    objectName: "pageConsole"

    function appendConsoleData(data) {
        record(["appendConsoleData", data])
    }
}
