import QtQuick 2.7
import "../Components"
import "../JS/Params.js" as Params

// How long the tracker smooths each kind of sensor, and the working ranges
// of the analogue and frequency inputs.
Column {
    spacing: 10

    function setSFUL(params) {
        Params.fill([sful0, sful1, sful2, sful3, sful4, sful5, sful6], params)
    }

    function getSFUL() {
        return Params.read([sful0, sful1, sful2, sful3, sful4, sful5, sful6])
    }

    SpinBoxCustomTextRight {
        id: sful0
        objectName: "SFUL"
        maxValue: 300
        label: qsTr("Сглаживание данных от аналогового датчика, (сек.)")
    }

    SpinBoxCustomTextRight {
        id: sful1
        objectName: "SFUL"
        maxValue: 300
        label: qsTr("Сглаживание данных от частотного датчика, (сек.)")
    }

    SpinBoxCustomTextRight {
        id: sful2
        objectName: "SFUL"
        maxValue: 300
        label: qsTr("Сглаживание данных от цифрового датчика , (сек.)")
    }

    SpinBoxCustomTextRight {
        id: sful3
        objectName: "SFUL"
        maxValue: 3660
        label: qsTr("Нижнее рабочее значение \n аналогового датчика, (x10 мВ)")
    }

    SpinBoxCustomTextRight {
        id: sful4
        objectName: "SFUL"
        maxValue: 3660
        label: qsTr("Верхнее рабочее значение \n аналогового датчика, (x10 мВ)")
    }

    SpinBoxCustomTextRight {
        id: sful5
        objectName: "SFUL"
        maxValue: 2500
        label: qsTr("Нижнее рабочее значение \n частотного датчика, (Гц)")
    }

    SpinBoxCustomTextRight {
        id: sful6
        objectName: "SFUL"
        maxValue: 2500
        label: qsTr("Верхнее рабочее значение \n частотного датчика, (Гц)")
    }
}
