import QtQuick 2.7

StateDevice {
    function setCurrentValue(v) {
        value = v + "%"
    }
}
