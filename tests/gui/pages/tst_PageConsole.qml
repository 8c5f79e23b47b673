import QtQuick 2.7
import QtTest 1.2

// The console page on the stand-in window.
PageTestCase {
    name: "PageConsole"
    page: "PageConsole"

    function commandField() { return runner.find("consoleCommand") }
    function answers() { return runner.find("consoleAnswers") }

    function test_enterSendsTheLineAndKeepsIt() {
        runner.load(page, 4)
        var field = commandField()
        field.forceActiveFocus()
        field.text = "$HW?"
        keyClick(Qt.Key_Return)
        compare(JSON.stringify(runner.window.calls), JSON.stringify([["sendRawCommand", "$HW?"]]))
        compare(field.text, "$HW?")
        keyClick(Qt.Key_Enter)
        compare(runner.window.calls.length, 2)
    }

    function test_newestLineOnTop() {
        runner.load(page, 4)
        runner.page.appendConsoleData("first")
        runner.page.appendConsoleData("second")
        compare(answers().text, "second\nfirst\n")
        verify(answers().readOnly)
    }

    function test_markupIsShownAsText() {
        runner.load(page, 4)
        runner.page.appendConsoleData("<b>bold</b> <img src=\"http://127.0.0.1:1/x.png\">")
        compare(answers().getText(0, answers().length).indexOf("<b>bold</b>"), 0)
    }

    function test_visibilityIsReportedOnlyWhenItChanges() {
        runner.load(page, 4)
        runner.page.visible = false
        runner.page.visible = true
        wait(0)
        runner.page.visible = false
        compare(JSON.stringify(runner.window.calls),
                JSON.stringify([["setPageConsole", true], ["setPageConsole", false]]))
    }

    function test_englishHeader() {
        verify(translations.load("English"))
        try {
            runner.load(page, 4)
            compare(runner.cyrillicTexts(), [])
            compare(runner.page.headerText, "Console")
            compare(commandField().Accessible.name, "Console")
        } finally {
            translations.load("")
        }
    }
}
