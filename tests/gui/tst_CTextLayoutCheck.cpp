// The layout check on small scenes, one fault each: it has to find what a
// scene shows and nothing where every text has its room, or a window that
// passes it says nothing.
#include <QFontInfo>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QtTest>

#include <memory>

#include "CTextLayoutCheck.h"

namespace {

// Every scene is a 300 by 200 window; frame, when a scene names one, is the
// page frame. Controls 2.2, as the console imports them for its scroll view.
QByteArray scene(const QByteArray &body)
{
    return "import QtQuick 2.7\n"
           "import QtQuick.Controls 2.2\n"
           "Item {\n"
           "    width: 300; height: 200\n"
           + body + "\n}\n";
}

// A 100 by 50 area at 20,20 whose rows scroll through 200, holding rows;
// bar is where its vertical scroll bar stands.
QByteArray scrolledArea(const QByteArray &bar, const QByteArray &rows, int width = 100)
{
    return "Flickable { id: area; x: 20; y: 20; width: " + QByteArray::number(width)
           + "; height: 50; contentHeight: 200; clip: true;\n"
             "    ScrollBar.vertical: ScrollBar { active: true; "
           + bar + "\n"
                   "        contentItem: Rectangle { implicitWidth: 6; implicitHeight: 20; color: \"grey\" } }\n    "
           + rows + " }";
}

// Where the page puts its bar: a child of the page beside the area, offset
// by shift (a bar 10 wide, its handle 2 in from its left).
QByteArray besideTheArea(int shift)
{
    return "parent: area.parent; x: area.x + area.width + " + QByteArray::number(shift)
           + "; y: area.y; height: area.height";
}

} // namespace

class tst_CTextLayoutCheck : public QObject
{
    Q_OBJECT

private slots:
    void findsWhatASceneShows_data()
    {
        QTest::addColumn<QByteArray>("body");
        // The start of each fault's kind, in order.
        QTest::addColumn<QStringList>("kinds");

        QTest::addRow("every text with room to spare")
            << QByteArray("Row { x: 10; y: 10; spacing: 20; Text { text: \"label\" } Text { text: \"31\" } }\n"
                          "Item { y: 40; width: 200; height: 40; clip: true; Text { text: \"inside\" } }\n"
                          "Button { y: 90; width: 150; text: \"Apply\"; background: Rectangle { color: \"green\" } }\n"
                          "TextField { y: 140; width: 150; text: \"short\" }")
            << QStringList();
        QTest::addRow("an elided label")
            << QByteArray("Text { width: 30; elide: Text.ElideRight; text: \"a label far too long\" }")
            << QStringList{"elided"};
        QTest::addRow("two texts over each other")
            << QByteArray("Text { x: 10; text: \"first label\" }\nText { x: 30; text: \"second\" }")
            << QStringList{"overlaps"};
        QTest::addRow("a value with less than a blank before it")
            << QByteArray("Text { id: label; x: 10; text: \"level\" }\n"
                          "Text { anchors.left: label.right; anchors.leftMargin: 1; text: \"31\" }")
            << QStringList{"runs into"};
        QTest::addRow("a text cut by a clipping item")
            << QByteArray("Item { width: 40; height: 40; clip: true; Text { text: \"a label wider than forty\" } }")
            << QStringList{"cut by"};
        QTest::addRow("a text its padding pushes out of a clipping item")
            << QByteArray("Item { width: 100; height: 40; clip: true; Text { leftPadding: 80; text: \"label\" } }")
            << QStringList{"cut by"};
        QTest::addRow("a row scrolled out of view")
            << QByteArray("Flickable { width: 200; height: 50; contentHeight: 200; clip: true;\n"
                          "    Text { y: 150; text: \"reachable\" } }")
            << QStringList();
        QTest::addRow("a row past the end of its scrolling area")
            << QByteArray("Flickable { width: 200; height: 50; contentHeight: 100; clip: true;\n"
                          "    Text { y: 150; text: \"unreachable\" } }")
            << QStringList{"cut by"};
        QTest::addRow("a row that scrolls under a header")
            << QByteArray("Text { x: 10; text: \"header line one\\nheader line two\" }\n"
                          "Flickable { y: 10; width: 200; height: 100; contentHeight: 300; clip: true;\n"
                          "    Text { x: 10; y: 50; text: \"row\" } Text { x: 10; y: 80; text: \"row\" } }")
            << QStringList{"overlaps what scrolls in"};
        QTest::addRow("a label wider than its button")
            << QByteArray("Button { width: 40; text: \"a label wider than the button\";\n"
                          "    contentItem: Text { text: parent.text }\n"
                          "    background: Rectangle { color: \"green\" } }")
            << QStringList{"beyond its box"};
        // Inside the box, but only 20 pixels wider than the option: the
        // arrow covers its end.
        QTest::addRow("an option under the arrow of a combo box")
            << QByteArray("ComboBox { id: box; width: shown.implicitWidth + 20; model: [\"an option\"];\n"
                          "    contentItem: Text { id: shown; text: box.displayText } }")
            << QStringList{"beyond its box"};
        QTest::addRow("a value wider than its field")
            << QByteArray("TextInput { x: 200; width: 40; readOnly: true; text: \"8970101234567890123\" }")
            << QStringList{"wider than its field"};
        // The mask's length is what it tells; cut, it tells a wrong one.
        QTest::addRow("a password mask longer than its field")
            << QByteArray("TextField { width: 60; echoMode: TextInput.Password; text: \"12345678901234567890\" }")
            << QStringList{"wider than its field"};
        QTest::addRow("a text past the window's edge")
            << QByteArray("Text { x: 260; text: \"past the edge\" }")
            << QStringList{"outside the window"};
        QTest::addRow("a title and a button on the page frame")
            << QByteArray("Rectangle { objectName: \"frame\"; x: 150; y: 0; width: 150; height: 100; color: \"grey\" }\n"
                          "Text { x: 100; y: 10; text: \"a long menu title\" }\n"
                          "Button { x: 10; y: 80; width: 200; height: 40; text: \"Convert\" }")
            << QStringList{"on the page frame", "under the page frame"};
        QTest::addRow("a text under a scroll bar")
            << QByteArray("Flickable { width: 100; height: 50; contentHeight: 200; clip: true;\n"
                          "    ScrollBar.vertical: ScrollBar { active: true;\n"
                          "        contentItem: Rectangle { implicitWidth: 6; implicitHeight: 20; color: \"grey\" } }\n"
                          "    Text { x: 100 - width; text: \"right\" } }")
            << QStringList{"under the scroll bar"};
        QTest::addRow("a text out of a scrolling area's side, under its bar on the way")
            << QByteArray("Flickable { width: 100; height: 50; contentHeight: 200; clip: true;\n"
                          "    ScrollBar.vertical: ScrollBar { active: true;\n"
                          "        contentItem: Rectangle { implicitWidth: 6; implicitHeight: 20; color: \"grey\" } }\n"
                          "    Text { x: 60; text: \"past the right edge\" } }")
            << QStringList{"cut by"};
        // A bar belongs to the area it scrolls wherever it is parented: the
        // page's stands beside its area as a child of the page.
        QTest::addRow("a row under a bar beside its area moved over it")
            << scrolledArea(besideTheArea(-10), "Text { x: 100 - width; text: \"right\" }")
            << QStringList{"under the scroll bar"};
        QTest::addRow("a row clear of a bar beside its area")
            << scrolledArea(besideTheArea(0), "Text { x: 100 - width; text: \"right\" }")
            << QStringList();
        QTest::addRow("a row out of its area's side, under a bar beside it on the way")
            << scrolledArea(besideTheArea(-10), "Text { x: 60; text: \"past the right edge\" }")
            << QStringList{"cut by"};
        // The bar of an area with nothing to scroll is hidden, as the page's.
        QTest::addRow("a row where a hidden bar would stand")
            << QByteArray("Flickable { id: area; x: 20; y: 20; width: 100; height: 50; contentHeight: 40; clip: true;\n"
                          "    ScrollBar.vertical: ScrollBar { active: true; visible: area.contentHeight > area.height;\n"
                          "        parent: area.parent; x: area.x + area.width - 10; y: area.y; height: area.height;\n"
                          "        contentItem: Rectangle { implicitWidth: 6; implicitHeight: 20; color: \"grey\" } }\n"
                          "    Text { x: 100 - width; text: \"right\" } }")
            << QStringList();
        // A bar among the area's own children stays put while the rows
        // scroll: the one scrolled out of view meets it too. The area is
        // wider than its rows, which keep clear of the bar.
        QTest::addRow("rows clear of a bar their widened area holds")
            << scrolledArea("parent: area; x: area.width - width; height: area.height",
                            "Text { x: 100 - width; text: \"right\" } Text { x: 100 - width; y: 150; text: \"down\" }",
                            120)
            << QStringList();
        QTest::addRow("a row scrolled out of view, under a bar its widened area holds")
            << scrolledArea("parent: area; x: area.width - width; height: area.height",
                            "Text { x: 120 - width; y: 150; text: \"down\" }", 120)
            << QStringList{"under the scroll bar"};
        // A list's bar inside a page is over the list's rows only: the
        // page's row below the list scrolls along with that bar and never
        // meets it.
        QTest::addRow("a list's row under the list's bar, a page row below it clear")
            << QByteArray("Flickable { width: 200; height: 100; contentHeight: 300; clip: true;\n"
                          "    Flickable { width: 100; height: 50; contentHeight: 200; clip: true;\n"
                          "        ScrollBar.vertical: ScrollBar { active: true;\n"
                          "            contentItem: Rectangle { implicitWidth: 6; implicitHeight: 20; color: \"grey\" } }\n"
                          "        Text { x: 100 - width; text: \"listed\" } }\n"
                          "    Text { x: 100 - width; y: 80; text: \"below\" } }")
            << QStringList{"under the scroll bar"};
        // A scroll view puts its bar among its own children, not its
        // flickable's, as the console's answer area does.
        QTest::addRow("a line under the bar of a scroll view")
            << QByteArray("ScrollView { width: 100; height: 50; clip: true;\n"
                          "    ScrollBar.vertical.policy: ScrollBar.AlwaysOn\n"
                          "    Text { width: 100; horizontalAlignment: Text.AlignRight; text: \"one\\ntwo\\nthree\\nfour\\nfive\" } }")
            << QStringList{"under the scroll bar"};
    }

    void findsWhatASceneShows()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, kinds);
        expectFaults(body, QString(), kinds);
    }

    // Told the window's font, the check finds every text drawn in another:
    // one that names no font takes the machine's default family and the
    // platform's size.
    void findsTextsNotInTheWindowsFont_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("kinds");

        QTest::addRow("named family and pixel size, regular and bold")
            << QByteArray("Column { Text { font.family: \"DejaVu Serif\"; font.pixelSize: 12; text: \"label\" }\n"
                          "    Text { font.family: \"DejaVu Serif\"; font.pixelSize: 14; font.bold: true; text: \"title\" }\n"
                          "    TextField { font.family: \"DejaVu Serif\"; font.pixelSize: 14; text: \"value\" } }")
            << QStringList();
        QTest::addRow("a text that names no font")
            << QByteArray("Text { text: \"label\" }")
            << QStringList{"not in the window's font"};
        QTest::addRow("a control's text that names no font")
            << QByteArray("TextField { width: 200; text: \"value\" }")
            << QStringList{"not in the window's font"};
        QTest::addRow("the family named, the size left to the platform")
            << QByteArray("Text { font.family: \"DejaVu Serif\"; text: \"label\" }")
            << QStringList{"not in the window's font"};
        QTest::addRow("a family the machine does not have")
            << QByteArray("Text { font.family: \"No Such Family Anywhere\"; font.pixelSize: 12; text: \"label\" }")
            << QStringList{"not in the window's font"};
    }

    void findsTextsNotInTheWindowsFont()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, kinds);
        // The scenes' window font has to differ from what a text without a
        // font of its own is drawn in, or the rule could not show.
        QVERIFY(QFontInfo(QFont(QStringLiteral("DejaVu Serif"))).family() == QLatin1String("DejaVu Serif"));
        QVERIFY(QFontInfo(QGuiApplication::font()).family() != QLatin1String("DejaVu Serif"));
        expectFaults(body, QStringLiteral("DejaVu Serif"), kinds);
    }

private:
    // Builds the scene, checks it and compares the faults' kinds, in order.
    void expectFaults(const QByteArray &body, const QString &family, const QStringList &kinds)
    {
        QQuickView view;
        view.resize(300, 200);
        QQmlComponent component(view.engine());
        component.setData(scene(body), QUrl(QStringLiteral("file:///scene.qml")));
        std::unique_ptr<QObject> created(component.create());
        auto *root = qobject_cast<QQuickItem *>(created.get());
        QVERIFY2(root, qPrintable(component.errorString()));
        root->setParentItem(view.contentItem());
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Positioners place their items when the window is drawn.
        QSignalSpy drawn(&view, &QQuickWindow::frameSwapped);
        view.update();
        drawn.wait(2000);

        CTextLayoutCheck check(&view);
        check.setFrame(root->findChild<QQuickItem *>(QStringLiteral("frame")));
        check.setFont(family);
        QList<CTextLayoutCheck::SFault> faults = check.checkTexts(root) + check.checkControlsOffFrame();
        std::sort(faults.begin(), faults.end(),
                  [](const CTextLayoutCheck::SFault &a, const CTextLayoutCheck::SFault &b) { return a.kind < b.kind; });
        QStringList found;
        for (const CTextLayoutCheck::SFault &fault : qAsConst(faults))
            found << QStringLiteral("%1 | %2 | %3 | %4 px").arg(fault.kind, fault.item, fault.text).arg(fault.overflow);
        QVERIFY2(faults.size() == kinds.size(), qPrintable(found.join(QLatin1Char('\n'))));
        for (int i = 0; i < kinds.size(); ++i) {
            QVERIFY2(faults.at(i).kind.startsWith(kinds.at(i)), qPrintable(found.join(QLatin1Char('\n'))));
            QVERIFY(faults.at(i).overflow > 0);
        }
    }
};

QTEST_MAIN(tst_CTextLayoutCheck)
#include "tst_CTextLayoutCheck.moc"
