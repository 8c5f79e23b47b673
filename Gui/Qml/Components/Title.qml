import QtQuick 2.7

// Stands in where no platform variant applies; the title bar itself is the
// "+windows" variant.
Item {
    property string stubText: qsTr("111")
}
