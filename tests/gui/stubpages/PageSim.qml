import QtQuick 2.7
import "qrc:/QML/Gui/Qml/Components"
import "qrc:/TestPages"

// One command edited by three of the window's components: values go in
// through "set", the controls report the command, and "get" reads them back.
StubPage {
    objectName: "pageSim"

    function setSMSD(params) {
        record(["setSMSD", list(params)])
        smsd0.text = params[0]
        smsd1.value = params[1]
        smsd2.setCurrentValue(params[2])
    }

    function getSMSD() {
        return [smsd0.text, smsd1.value, smsd2.currentValue].join(",")
    }

    Column {
        TextFieldCustomTextUp { id: smsd0; objectName: "SMSD" }
        SpinBoxCustomTextRight { id: smsd1; objectName: "SMSD"; maxValue: 99999 }
        ComboBoxCustomTextUp {
            id: smsd2
            objectName: "SMSD"
            modelsList: [{ model: "Brennix", value: "BRX" }, { model: "EGTS", value: "EGTS" }]
        }
    }
}
