import QtQuick 2.7
import QtQuick.Controls 2.0
import "../Components"

// The tracker's own Bluetooth scanner: the filters it scans with and the
// devices it has found, kept up to date while the page is shown.
PageBase {
    id: page

    objectName: "pageBlScan"
    headerText: qsTr("В данном разделе представлен сканер Bluetooth-устройств,\nнаходящихся рядом с трекером")
    topMargin: 45

    property var deviceTypesList: [
        { model: qsTr("не использовать"), value: "" },
        { model: qsTr("Датчик топлива Эскорт"), value: "E" },
        { model: qsTr("Датчик температуры Эскорт"), value: "ET" },
        { model: qsTr("Датчик температуры и\nосвещенности Эскорт/Аруснави"), value: "EL" },
        { model: qsTr("Датчик угла наклона Эскорт"), value: "EU" },
        { model: qsTr("Датчик температуры, влажности\nи освещенности Эскорт"), value: "EH" },
        { model: qsTr("Датчик топлива Технотон"), value: "T" },
        { model: qsTr("Датчик температуры и\nосвещенности Неоматика"), value: "A" },
        { model: qsTr("Датчик топлива Миелта"), value: "M" },
        { model: qsTr("Датчик топлива Италон"), value: "I" },
        { model: qsTr("Датчик температуры, влажности\nи освещенности Tesla"), value: "L" },
        { model: qsTr("Реле Аруснави"), value: "R" }
    ]
    property var signalLevelsList: [
        { model: qsTr("без ограничений"), value: -127 },
        { model: qsTr("сигнал не хуже -60 dBm"), value: -60 },
        { model: qsTr("сигнал не хуже -80 dBm"), value: -80 },
        { model: qsTr("сигнал не хуже -100 dBm"), value: -100 }
    ]

    function getBluetoothFilter() {
        return [signalFilter.currentValue, typeFilter.currentValue].join(",")
    }

    function appendBluetoothDevice(deviceId, deviceSignal, deviceBattery) {
        var row = { number: deviceId, csq: deviceSignal, battery: deviceBattery }
        for (var i = 0; i < deviceList.count; ++i) {
            var shown = deviceList.get(i).number
            if (shown === deviceId || shown === "") {
                deviceList.set(i, row)
                return
            }
        }
        deviceList.append(row)
    }

    function clearBluetoothDevices() {
        deviceList.clear()
    }

    // What the controller was last told. The stack hides the page while the
    // model loads; told of that, the reading states would only warn.
    property bool reportedShown: false

    function reportShown() {
        if (visible === reportedShown)
            return
        reportedShown = visible
        mainWindow.setPageBluetoothScan(visible)
    }

    onVisibleChanged: reportShown()
    Component.onCompleted: reportShown()

    StyledText {
        text: qsTr("Фильтр")
        font.pixelSize: 16
    }

    Row {
        spacing: 15

        ComboBoxCustomTextUp {
            id: typeFilter
            label: qsTr("по типу датчика")
            modelsList: page.deviceTypesList
        }

        ComboBoxCustomTextUp {
            id: signalFilter
            label: qsTr("по уровню сигнала")
            modelsList: page.signalLevelsList
        }
    }

    StyledText {
        text: qsTr("Найденные устройства")
        font.pixelSize: 16
    }

    ListView {
        objectName: "blDeviceList"
        // Each row runs to 440: the indent, the device, its signal and its
        // battery. At 400 high it pushed the scan's bar below the page's
        // bottom edge, where nothing on screen told a scan was running; the
        // list, the bar and the page's own bottom margin now fit the page.
        width: page.placeWidth - 40
        height: 368
        spacing: 10
        clip: true
        // Shown when more devices are found than the list shows at once. It
        // stands in the rows' indent at the left: on the right it would lie
        // over the battery column, whose values end at the list's edge.
        ScrollBar.vertical: ScrollBarEx {
            objectName: "blDeviceBar"
            LayoutMirroring.enabled: true
            visible: size < 1
        }
        model: ListModel {
            id: deviceList
            ListElement { number: ""; csq: ""; battery: "" }
        }
        delegate: Grid {
            x: 10
            columns: 3

            TextEdit {
                width: 270
                text: number
                readOnly: true
                selectByMouse: true
                mouseSelectionMode: TextEdit.SelectWords
                color: "white"
                font.family: localFont.name
                font.pixelSize: 16
            }

            StyledText {
                width: 80
                horizontalAlignment: Text.AlignRight
                text: csq === "" ? "" : csq + " dBm"
                color: "green"
                font.pixelSize: 16
            }

            StyledText {
                width: 80
                horizontalAlignment: Text.AlignRight
                text: battery === "" ? "" : battery + " " + qsTr("В")
                color: "green"
            }
        }
    }

    ProgressBar {
        width: page.placeWidth - 40
        indeterminate: true
    }
}
