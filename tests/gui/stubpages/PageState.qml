import QtQuick 2.7
import "qrc:/TestPages"

StubPage {
    objectName: "pageState"

    function statIF(values) {
        record(["statIF", list(values)])
    }

    function statGPS(values) {
        record(["statGPS", list(values)])
    }
}
