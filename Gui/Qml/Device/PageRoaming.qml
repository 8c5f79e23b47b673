import QtQuick 2.7
import QSettingsCollection 1.0
import "../Components"
import "../JS/Params.js" as Params

// Whether the tracker may work abroad, and how sparingly it sends data there.
PageBase {
    id: page

    objectName: "pageRoaming"
    headerText: qsTr("В данном разделе представлены настройки\nработы трекера в роуминге")
    // The header takes two lines.
    topMargin: 45

    readonly property bool isZelk3: mainWindow.checkAvailable(QSettingsCollection.HWZelk3)
    readonly property bool isZelk4: mainWindow.checkAvailable(QSettingsCollection.HWZelk4)

    readonly property var roamingModeList3: [
        { model: qsTr("Запрешен"), value: "0" },
        { model: qsTr("Разрешен на SIM-1"), value: "1" },
        { model: qsTr("Разрешен на SIM-2"), value: "2" },
        { model: qsTr("Разрешен на обеих\nсим-картах"), value: "3" }
    ]
    readonly property var roamingModeList4: [
        { model: qsTr("Запрешен"), value: "0" },
        { model: qsTr("Разрешен"), value: "1" }
    ]

    // Type 5 has no permission box; without the value as read, every report
    // would hand the controller an empty "SRMN", which an apply sends as a
    // query and a profile saves as nothing.
    property string keptPermission: ""

    readonly property var intervals: [srmn4, srmn5, srmn6, srmn7]

    function permission() {
        if (isZelk3)
            return srmn0
        if (isZelk4)
            return srmn02
        return null
    }

    function setSRMN(params) {
        if (!params)
            return
        var box = permission()
        if (box)
            Params.fill([box], params)
        else if (params[0] !== undefined)
            keptPermission = params[0]
        Params.fill([null, null, null, null].concat(intervals), params)
    }

    function getSRMN() {
        var box = permission()
        var first = box ? Params.read([box]) : keptPermission
        return [first, "", "", "", Params.read(intervals)].join(",")
    }

    ComboBoxCustomTextRight {
        id: srmn0
        objectName: "SRMN"
        label: qsTr("Разрешение на работу в роуминге")
        visible: page.isZelk3
        heightComboBox: 40
        modelsList: page.roamingModeList3
    }

    ComboBoxCustomTextRight {
        id: srmn02
        objectName: "SRMN"
        label: qsTr("Разрешение на работу в роуминге")
        visible: page.isZelk4
        modelsList: page.roamingModeList4
    }

    SpinBoxCustomTextRight {
        id: srmn4
        objectName: "SRMN"
        label: qsTr("Минимальный интервал генерации\nданных в движении, (сек.)")
        minValue: 1
        maxValue: 65535
    }
    SpinBoxCustomTextRight {
        id: srmn5
        objectName: "SRMN"
        label: qsTr("Максимальный интервал генерации\nданных в движении, (сек.)")
        minValue: 10
        maxValue: 65535
    }
    SpinBoxCustomTextRight {
        id: srmn6
        objectName: "SRMN"
        label: qsTr("Интервал генерации данных\nв режиме стоянки, (сек.)")
        minValue: 15
        maxValue: 65535
    }
    SpinBoxCustomTextRight {
        id: srmn7
        objectName: "SRMN"
        label: qsTr("Максимальная задержка передачи\n данных в роуминге, (х10 сек.)")
        maxValue: 17280
    }
}
