import QtQuick 2.7
import QSettingsCollection 1.0
import "../Components"

// The tracker's live state. Each state line the tracker sends reaches
// stat<TAG> with its values; the page hands it to the section that shows it.
PageBase {
    id: page

    readonly property bool typeThree: mainWindow.checkAvailable(QSettingsCollection.HWZelk3)
    readonly property bool typeFive: mainWindow.checkAvailable(QSettingsCollection.HWPersonal)
    // What the controller was last told; the stack hides a page as it loads,
    // and that is no change the controller needs to hear of.
    property bool reportedShown: false

    objectName: "pageState"
    headerText: qsTr("В данном разделе представлена информация о текущем состоянии трекера")
    areaHeight: placeHeight - 100

    MessagesHeader { id: commonHeader; text: qsTr("Общее состояние"); visibleEx: true }
    StateCommon { id: common; visible: commonHeader.visibleEx }
    MessagesHeader { id: connectionHeader; text: qsTr("Подключение"); visibleEx: true }
    StateConnection { id: connection; visible: connectionHeader.visibleEx }
    MessagesHeader { id: navigationHeader; text: qsTr("Навигация"); visibleEx: true }
    StateNavigation { id: navigation; visible: navigationHeader.visibleEx }
    MessagesHeader { id: ioHeader; text: qsTr("Входы/Выходы"); visible: !page.typeFive }
    StateIO { id: io; visible: ioHeader.visible && ioHeader.visibleEx }
    MessagesHeader { id: sensorsHeader; text: qsTr("Цифровые датчики"); visible: !page.typeFive }
    StateLLS { id: sensors; visible: sensorsHeader.visible && sensorsHeader.visibleEx }
    MessagesHeader { id: oneWireHeader; text: "1Wire"; visible: !page.typeFive }
    State1Wire { id: oneWire; visible: oneWireHeader.visible && oneWireHeader.visibleEx }
    MessagesHeader { id: canLogHeader; text: "CAN-LOG"; visible: page.typeThree }
    StateCANLOG { id: canLog; visible: canLogHeader.visible && canLogHeader.visibleEx }
    MessagesHeader { id: canHeader; text: qsTr("Данные с CAN-шины"); visible: page.typeThree }
    StateCAN { id: can; visible: canHeader.visible && canHeader.visibleEx }

    function statIF(params) { common.statIF(params) }
    function statSI(params) { common.statSI(params) }
    function statGS(params) {
        common.statGS(params)
        connection.statGS(params)
    }
    function statDG(params) { connection.statDG(params) }
    function statNV(params) { navigation.statNV(params) }
    function statGN(params) { navigation.statGN(params) }
    function statDI(params) { io.statDI(params) }
    function statAI(params) { io.statAI(params) }
    function statCN(params) { io.statCN(params) }
    function statFR(params) { io.statFR(params) }
    function statLL(params) { sensors.statLL(params) }
    function statLT(params) { sensors.statLT(params) }
    function statSE1(params) { sensors.statSE1(params) }
    function statSE9(params) { sensors.statSE9(params) }
    function stat1W(params) { oneWire.stat1W(params) }
    function stat1B(params) { oneWire.stat1B(params) }
    function statTSSCN(params) { oneWire.statTSSCN(params) }
    function statN1(params) { canLog.statN1(params) }
    function statN2(params) { canLog.statN2(params) }
    function statJX(params) { can.statJX(params) }
    // Tags the tracker sends that this page does not show.
    function statAC(params) {}
    function statAG(params) {}
    function statS1(params) {}
    function statS2(params) {}
    function statTR(params) {}
    function statTQ(params) {}
    function statAD(params) {}
    function statFD(params) {}
    function statLD(params) {}
    function stat1D(params) {}
    function statMD(params) {}

    function reportShown() {
        if (visible === reportedShown)
            return
        reportedShown = visible
        mainWindow.setPageState(visible)
    }

    onVisibleChanged: reportShown()
}
