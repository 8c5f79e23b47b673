// The service page's firmware row through the real window, bridge and
// controller: the dialog it opens, the file it hands on, and the relay link,
// on which it opens nothing.
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

#include "controller/QBrennixConfig.h"
#include "controller/StateUpdateFW.h"
#include "tests/gui/CWindowRig.h"
#include "tests/support/CLogCapture.h"
#include "tests/support/TestWait.h"

namespace {

// The file dialog is a widget with a window of its own, so it is looked for among the
// application's top-level widgets and not in the QML scene. One that exists but is hidden does not
// count; with none shown the result is null.
QFileDialog *shownFileDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<QFileDialog *>(widget)) {
            if (dialog->isVisible())
                return dialog;
        }
    }
    return nullptr;
}

} // namespace

class tst_FirmwareRow : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object and is removed with it, so the image is still there while
    // the update is under way.
    QTemporaryDir dir;

    bool openServicePage(CWindowRig &rig)
    {
        // The row is looked up anew on each try and tested for null first, since it may not exist
        // right after the click. A failed click returns false without waiting.
        return rig.clickMenu(QStringLiteral("Служебные"))
            && waitUntil([&] { return rig.item(QStringLiteral("serviceUpdateFw"))
                                   && rig.item(QStringLiteral("serviceUpdateFw"))->isVisible(); },
                         3000);
    }

private slots:
    void chosenImageStartsTheUpdate()
    {
        const QString image = dir.filePath(QStringLiteral("tracker.kdbin"));
        QFile file(image);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Four bytes of header and 300 of filler, 304 in all; closing the file writes them out
        // before the dialog is given its path.
        file.write(QByteArray("KDFW") + QByteArray(300, '\x5a'));
        file.close();

        CWindowRig rig(4);
        // Held: the update stays at its first step, where the test can see it.
        rig.tracker.setSilentFor(QStringLiteral("$LD"));
        QVERIFY(rig.start());
        QVERIFY(openServicePage(rig));
        QObject *dialog = rig.object(QStringLiteral("firmwareDialog"));
        QVERIFY(dialog);
        QVERIFY(!dialog->property("visible").toBool());
        QVERIFY(rig.click(rig.item(QStringLiteral("serviceUpdateFw"))));
        QTRY_VERIFY(dialog->property("visible").toBool());

        QFileDialog *files = nullptr;
        // The lambda also stores the dialog it finds, so files is set once the wait succeeds.
        QVERIFY(waitUntil([&] { return (files = shownFileDialog()) != nullptr; }, 3000));
        QCOMPARE(files->windowTitle(), QStringLiteral("Загрузить прошивку"));
        QCOMPARE(files->nameFilters(), QStringList{"Binary files (*.kdbin)"});
        // As a user types the file's path into the dialog's name field.
        auto *name = files->findChild<QLineEdit *>();
        QVERIFY(name);
        name->setFocus();
        QTest::keyClicks(name, image);
        QTest::keyClick(name, Qt::Key_Return);

        QTRY_COMPARE(rig.stateName(), QStringLiteral("STATE_UPDATE_FW"));
        QCOMPARE(rig.controller()->stateUpdateFW->fileName(), image);
        // With $LD left unanswered the request has to be the last line received: nothing of a
        // later step may follow it.
        QTRY_COMPARE(rig.tracker.timesReceived(QStringLiteral("$LD")), 1);
        QCOMPARE(rig.tracker.received.last(), QByteArray("$LD?"));
    }

    void relayLinkOpensNothing()
    {
        CWindowRig rig(4);
        // Set before start, so that the window reads the relay mode while connecting; the check
        // after start confirms it arrived.
        rig.device.workMode = 1;
        QVERIFY(rig.start());
        QCOMPARE(rig.window()->property("workMode").toInt(), 1);
        QVERIFY(openServicePage(rig));
        CLogCapture log;
        QVERIFY(rig.click(rig.item(QStringLiteral("serviceUpdateFw"))));
        // The logged line proves that the click was handled. Only then does the absence of a
        // dialog mean anything, and the short pause leaves room for one that opens late.
        QTRY_COMPARE(log.lines().filter(QStringLiteral("Update via tcp")).size(), 1);
        QTest::qWait(100);
        QVERIFY(!rig.object(QStringLiteral("firmwareDialog"))->property("visible").toBool());
        QVERIFY(!shownFileDialog());
        QCOMPARE(rig.stateName(), QStringLiteral("STATE_READY_WORK"));
        QCOMPARE(rig.tracker.timesReceived(QStringLiteral("$LD")), 0);
    }
};

QTEST_MAIN(tst_FirmwareRow)
#include "tst_FirmwareRow.moc"
