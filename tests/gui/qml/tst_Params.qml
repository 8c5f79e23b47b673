import QtQuick 2.7
import QtTest 1.2
import "qrc:/QML/Gui/Qml/Components"
import "qrc:/QML/Gui/Qml/JS/Params.js" as Params

// The page helper moves parameters between a command's list and the real
// components; each component keeps its own conversion.
Item {
    id: scene
    width: 600
    height: 600

    Item {
        id: mainWindow
        property var reports: []
        function commandParamsChanged(name) {
            reports.push(name)
        }
    }

    FontLoader {
        id: localFont
    }

    Column {
        TextFieldCustomTextUp { id: text0; objectName: "CMD"; label: "A" }
        SpinBoxCustomTextRight { id: spin1; objectName: "CMD"; label: "B"; minValue: 0; maxValue: 300 }
        ComboBoxCustomTextUp {
            id: combo2
            objectName: "CMD"
            label: "C"
            modelsList: [{ model: "Выключен", value: "Off" }, { model: "Brennix", value: "BRX" }]
        }
        CheckBoxCustom { id: check3; objectName: "CMD" }
        TextFieldCustom { id: text4; objectName: "CMD" }
    }

    TestCase {
        name: "Params"
        when: windowShown

        function controls() {
            return [text0, spin1, combo2, check3, text4]
        }

        function init() {
            Params.fill(controls(), ["", "0", "Off", "0", ""])
            mainWindow.reports = []
        }

        function test_roundTrip_data() {
            return [
                { tag: "every kind", params: ["a.example", "60", "BRX", "1", "x"],
                  expected: "a.example,60,BRX,1,x" },
                { tag: "spin box clamps", params: ["a", "301", "Off", "0", ""],
                  expected: "a,300,Off,0," },
                { tag: "spin box refuses a word", params: ["a", "abc", "Off", "0", ""],
                  expected: "a,0,Off,0," },
                { tag: "combo keeps an unknown value", params: ["a", "1", "EGTS", "0", ""],
                  expected: "a,1,EGTS,0," },
                { tag: "check box takes only 1", params: ["", "0", "Off", "2", ""],
                  expected: ",0,Off,0," },
                { tag: "short list leaves the rest", params: ["b", "7"],
                  expected: "b,7,Off,0," },
                { tag: "longer list ignored beyond", params: ["b", "7", "BRX", "1", "y", "z"],
                  expected: "b,7,BRX,1,y" }
            ]
        }

        function test_roundTrip(data) {
            Params.fill(controls(), data.params)
            compare(Params.read(controls()), data.expected)
        }

        function test_missingParameterKeepsWhatWasShown() {
            Params.fill(controls(), ["keep", "5", "BRX", "1", "k"])
            Params.fill(controls(), [undefined, undefined, undefined, undefined, "n"])
            compare(Params.read(controls()), "keep,5,BRX,1,n")
        }

        function test_nullStandsForAParameterThePageHandles() {
            Params.fill([text0, null, check3], ["t", "ignored", "1"])
            compare(Params.read([text0, null, check3]), "t,,1")
        }

        function test_fillingReportsLikeTheUser() {
            Params.fill(controls(), ["new", "9", "BRX", "1", "z"])
            verify(mainWindow.reports.length >= 5, mainWindow.reports)
        }

        function test_nothingToFill() {
            Params.fill(controls(), ["v", "3", "BRX", "1", "w"])
            Params.fill(controls(), undefined)
            Params.fill(controls(), [])
            compare(Params.read(controls()), "v,3,BRX,1,w")
        }
    }
}
