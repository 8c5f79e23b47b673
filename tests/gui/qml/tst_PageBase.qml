import QtQuick 2.7
import QtTest 1.2
import "qrc:/QML/Gui/Qml/Components"

// The page skeleton: a page declares its rows and they stand in one column
// under the header, scrolling when the column is taller than the page.
Item {
    id: scene
    width: 460
    height: 300

    Item {
        id: mainWindow
        function commandParamsChanged(name) {}
    }

    FontLoader {
        id: localFont
    }

    Component {
        id: pageComponent
        PageBase {
            property alias first: first
            property alias second: second
            headerText: "Заголовок"
            Rectangle { id: first; width: 50; height: 40 }
            ListModel { id: notAnItem }
            Rectangle { id: second; width: 50; height: 40 }
        }
    }

    TestCase {
        name: "PageBase"
        when: windowShown

        function test_rowsStandInOrderBelowTheHeader() {
            var page = createTemporaryObject(pageComponent, scene)
            verify(page)
            var first = page.first.mapToItem(page, 0, 0)
            var second = page.second.mapToItem(page, 0, 0)
            compare(first.y, page.topMargin)
            compare(second.y, first.y + 40 + page.spacing)
            compare(first.x, second.x)
        }

        function test_scrollsOnlyWhenTaller() {
            var page = createTemporaryObject(pageComponent, scene)
            verify(page.flickable.contentHeight <= page.flickable.height)
            verify(!page.scrollBar.visible)
            page.second.height = 1000
            tryVerify(function () { return page.flickable.contentHeight > page.flickable.height })
            verify(page.scrollBar.visible)
        }
    }
}
