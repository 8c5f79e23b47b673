import QtQuick 2.7

// Stands in where no platform variant applies; the window itself is the
// "+windows" variant.
Item {
}
