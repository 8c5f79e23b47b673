// The console and the live-state page through the real window, bridge and
// controller with an emulated tracker: what is sent when a user clicks and
// types, and what the fields show of the tracker's answers.
#include <QColor>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include "controller/QBrennixConfig.h"
#include "tests/gui/CWindowRig.h"
#include "tests/support/CLogCapture.h"
#include "tests/support/QFakeExchanger.h"
#include "tests/support/TestWait.h"

namespace {

const QString kStateMenu = QStringLiteral("Текущее состояние");
const QString kConsoleMenu = QStringLiteral("Консоль");

// A value field of the live-state page, found by its label.
QQuickItem *stateField(CWindowRig &rig, const QString &label)
{
    // Breadth first: items are taken from the front of the list and their children added at the
    // back, so the match nearest the page wins. An item with the right label but no valueColor is
    // passed over. A page or label that is not found gives a null pointer.
    QQuickItem *page = rig.item(QStringLiteral("pageState"));
    if (!page)
        return nullptr;
    QList<QQuickItem *> todo{page};
    while (!todo.isEmpty()) {
        QQuickItem *item = todo.takeFirst();
        if (item->property("label").toString() == label && item->property("valueColor").isValid())
            return item;
        todo << item->childItems();
    }
    return nullptr;
}

// The lines of the tracker after mark, without the ones it got from the console.
int statRequestsAfter(const CWindowRig &rig, int mark)
{
    // Each matching line adds one, the query AT+TSSCN=? included, since the prefix is all that is
    // compared. Lines such as $HW? add nothing.
    int n = 0;
    for (const QByteArray &line : rig.tracker.received.mid(mark))
        n += line.startsWith("AT+STAT=") || line.startsWith("AT+TSSCN=");
    return n;
}

bool applyAndProfilesShown(CWindowRig &rig)
{
    return rig.item(QStringLiteral("acceptButton"))->isVisible()
           && rig.item(QStringLiteral("saveProfileLink"))->isVisible()
           && rig.item(QStringLiteral("loadProfileLink"))->isVisible();
}

// Not the negation of applyAndProfilesShown: with one of the three left visible, both functions
// return false, so a half-switched page fails whichever one a test expects.
bool applyAndProfilesHidden(CWindowRig &rig)
{
    return !rig.item(QStringLiteral("acceptButton"))->isVisible()
           && !rig.item(QStringLiteral("saveProfileLink"))->isVisible()
           && !rig.item(QStringLiteral("loadProfileLink"))->isVisible();
}

} // namespace

// Every test builds its own rig, so the tracker's received lines, the window and the controller's
// state start afresh for each data row.
class tst_ConsoleAndStateWindow : public QObject
{
    Q_OBJECT

private slots:
    void readingAModelLogsNothingOfThesePages_data()
    {
        QTest::addColumn<int>("type");
        QTest::addRow("type 3") << 3;
        QTest::addRow("type 4") << 4;
        QTest::addRow("type 5") << 5;
    }

    void readingAModelLogsNothingOfThesePages()
    {
        QFETCH(int, type);
        // The capture has to exist before the rig, so that what is logged while the window is
        // built and the model is read counts too.
        CLogCapture log;
        CWindowRig rig(type);
        QVERIFY(rig.start());
        QVERIFY(rig.item(QStringLiteral("pageState")));
        QVERIFY(rig.item(QStringLiteral("pageConsole")));
        // Compared as substrings, so a page's name anywhere in a line is enough to fail the test.
        // The page checks above make sure the silence is not that of pages that are missing.
        const QStringList faults{"PageState", "PageConsole", "/State", "TypeError", "ReferenceError",
                                 "Binding loop", "ModeChanged for state", "mode exit in"};
        for (const QString &line : log.lines()) {
            // A page that could not be built is tolerated unless it is one of these two: "Page is
            // not available:" with PageState in it leaves this false, goes on to the fault list
            // and fails there on the name.
            const bool pageNotBuilt = line.startsWith(QLatin1String("Page is not available:"))
                                      && !line.contains(QLatin1String("PageState"))
                                      && !line.contains(QLatin1String("PageConsole"));
            if (pageNotBuilt || line.startsWith(QLatin1String("Set state from:")))
                continue;
            for (const QString &fault : faults)
                QVERIFY2(!line.contains(fault), qPrintable(line));
        }
    }

    void liveStateShowsTheTrackersValues_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("levels");
        // Type 3 has one value more, in front: its 9 belongs to LLS 232 and 5 to 8 to the four
        // numbered sensors. Type 4 starts at sensor 1, so its LLS 232 field has to stay empty.
        QTest::addRow("type 3") << 3 << QByteArray("ST:LL,9,5,6,7,8");
        QTest::addRow("type 4") << 4 << QByteArray("ST:LL,5,6,7,8");
    }

    void liveStateShowsTheTrackersValues()
    {
        QFETCH(int, type);
        QFETCH(QByteArray, levels);

        CWindowRig rig(type);
        // The keys are the arguments of AT+STAT=, so this group answers AT+STAT=1d00,0,0. The long
        // GS line carries another IMEI and level than the short one in the next group, which shows
        // which of them was written last.
        rig.tracker.stateLines.insert("1d00,0,0", {"ST:IF,0,1250,300,57,1", "ST:GS,861234,a,0,b,c,d,10,8,2",
                                                   "ST:GN,a,b,9,c,d,e,f,255,41", "ST:AC,1,2,3"});
        // The second group ends with a GS line too short for the servers.
        rig.tracker.stateLines.insert("f0,0,0", {"ST:1W,-32768,,2350,-125", "ST:1B,1,000000000A0102FF",
                                                 "ST:GS,2,a,9"});
        rig.tracker.stateLines.insert("4,0,0", {levels});
        QVERIFY(rig.start());
        QVERIFY(applyAndProfilesShown(rig));
        // Slow enough that the fields can be read before row 0 comes round
        // again with the long GS line.
        rig.tracker.setDelay(20);

        // Taken before the click, so that the first line the page sends falls inside the compared
        // range.
        const int mark = rig.tracker.received.size();
        QVERIFY(rig.clickMenu(kStateMenu));
        // The levels of the 4,0,0 group are read below without a further wait, so they have to be
        // in by the time the fourth STAT request is seen.
        QVERIFY(waitUntil([&] { return rig.tracker.timesReceived(QStringLiteral("STAT")) >= 4; }, 5000));
        QCOMPARE(rig.stateName(), QStringLiteral("STATE_DEVICE_STATE"));
        QVERIFY(applyAndProfilesHidden(rig));
        // The execute carries the tracker's own password. It goes out once ahead of row 0, and
        // between the first two rows stands the query AT+TSSCN=?, so the order of these four lines
        // is part of the check.
        const QByteArray execute = "AT+TSSCN=" + rig.tracker.password.toUtf8() + ",";
        QCOMPARE(rig.tracker.received.mid(mark, 4),
                 QByteArrayList({execute, "AT+STAT=1d00,0,0", "AT+TSSCN=?", "AT+STAT=f0,0,0"}));

        const QColor green("green");
        const QColor red("red");
        const QColor yellow("yellow");
        // An invalid colour, as QColor() makes, means the field's colour is not compared. An empty
        // text is a real expectation: the field must show nothing.
        struct SExpected
        {
            const char *label;
            QString text;
            QColor colour;
        };
        // The raw numbers are scaled on the way: 1250 shows as 12.5 and 300 as 3 volts, 2350 as
        // 23.5 and -125 as -1.25 degrees. -32768 reads as unavailable, while the blank second
        // temperature and the 255 for Snr_min leave their fields empty. The text format of the tag
        // has hex 0A as 10 and 0102 as 258. IMEI 2 and level 9 come from the short GS line, and
        // the server texts have to survive it.
        const QList<SExpected> expected{
            {"Питание", QStringLiteral("12.5В"), green},
            {"Аккумулятор", QStringLiteral("3В"), red},
            {"Памяти занято", QStringLiteral("57%"), QColor()},
            {"Зажигание", QStringLiteral("Вкл"), green},
            {"IMEI", QStringLiteral("2"), QColor()},
            {"Уровень GSM (0-31 ед.)", QStringLiteral("9"), QColor()},
            {"Сервер конфиг.", QStringLiteral("Связь с сервером установлена"), green},
            {"Сервер основной", QStringLiteral("Ожидание сервера"), yellow},
            {"Сервер доп.", QStringLiteral("Связь не активна"), red},
            {"Спутники", QStringLiteral("9"), QColor()},
            {"Snr_min", QString(), QColor()},
            {"Snr_max", QStringLiteral("41"), QColor()},
            {"Температура 1", QStringLiteral("значение недоступно"), red},
            {"Температура 2", QString(), QColor()},
            {"Температура 3", QStringLiteral("23.5 ℃"), green},
            {"Температура 4", QStringLiteral("-1.25 ℃"), green},
            {"Метка", QStringLiteral("000000000A0102FF"), green},
            {"Текстовый формат", QStringLiteral("10,258"), QColor()},
            {"Показания LLS 1/\nВлажность BLE 1", QStringLiteral("5"), QColor()},
            {"Показания LLS 4/\nВлажность BLE 4", QStringLiteral("8"), QColor()},
            {"Показания LLS 232", type == 3 ? QStringLiteral("9") : QString(), QColor()},
        };
        for (const SExpected &field : expected) {
            // Looked up by label for each field, and a label that is not found is named in the
            // failure message.
            QQuickItem *item = stateField(rig, QString::fromUtf8(field.label));
            QVERIFY2(item, field.label);
            QCOMPARE(item->property("value").toString(), field.text);
            if (field.colour.isValid())
                QCOMPARE(item->property("valueColor").value<QColor>(), field.colour);
        }

        // To the console straight from the live page: the polling stops with
        // the request already out.
        QVERIFY(rig.clickMenu(kConsoleMenu));
        QVERIFY(waitUntil([&] { return rig.stateName() == QLatin1String("STATE_CONSOLE"); }, 2000));
        // Counted from after the state change, so a request sent before it does not count against
        // the page. The pause then gives a poll that failed to stop the time to show itself.
        const int hidden = rig.tracker.received.size();
        QTest::qWait(300);
        QCOMPARE(statRequestsAfter(rig, hidden), 0);
        QVERIFY(applyAndProfilesHidden(rig));

        // Shown again: a new cycle from the execute and row 0.
        const int again = rig.tracker.received.size();
        QVERIFY(rig.clickMenu(kStateMenu));
        QVERIFY(waitUntil([&] { return rig.tracker.received.size() >= again + 2; }, 3000));
        // The cycle must not resume at the row where it was left: the first two lines are the same
        // as on the first visit.
        QCOMPARE(rig.tracker.received.mid(again, 2), QByteArrayList({execute, "AT+STAT=1d00,0,0"}));
        QCOMPARE(rig.stateName(), QStringLiteral("STATE_DEVICE_STATE"));

        QVERIFY(rig.clickMenu(QStringLiteral("Подключение")));
        QVERIFY(waitUntil([&] { return rig.stateName() == QLatin1String("STATE_READY_WORK"); }, 2000));
        QVERIFY(applyAndProfilesShown(rig));
    }

    void consoleSendsTypedLinesAndShowsAnswersOnTop()
    {
        CWindowRig rig(4);
        QVERIFY(rig.start());
        QVERIFY(rig.clickMenu(kConsoleMenu));
        QVERIFY(waitUntil([&] { return rig.stateName() == QLatin1String("STATE_CONSOLE"); }, 2000));
        QVERIFY(applyAndProfilesHidden(rig));

        QQuickItem *field = rig.item(QStringLiteral("consoleCommand"));
        QQuickItem *answers = rig.item(QStringLiteral("consoleAnswers"));
        QVERIFY(field && answers);
        // The typed keys go to whatever has the focus, so the click has to give it to the field
        // before anything is typed.
        QVERIFY(rig.click(field));
        QVERIFY(field->hasActiveFocus());
        const int mark = rig.tracker.received.size();
        rig.typeText(QStringLiteral("$HW?"));
        rig.pressKey(Qt::Key_Return);
        QVERIFY(waitUntil([&] { return answers->property("text").toString().startsWith("$HW:"); }, 2000));
        // Exactly one line since the mark, so opening the console and typing send nothing of their
        // own. The tracker's list holds the line without its ending; the CR LF shows in what the
        // link sent.
        QCOMPARE(rig.tracker.received.mid(mark), QByteArrayList{"$HW?"});
        QCOMPARE(rig.link()->sent.last(), QByteArray("$HW?\r\n"));
        QCOMPARE(field->property("text").toString(), QStringLiteral("$HW?"));

        // The same line again after the field is cleared and a new one typed.
        field->setProperty("text", QString());
        rig.typeText(QStringLiteral("AT+STID=?"));
        // Enter on the keypad here, Return above: both have to send the line.
        rig.pressKey(Qt::Key_Enter);
        QVERIFY(waitUntil([&] { return answers->property("text").toString().startsWith("+RESP:"); }, 2000));
        // The newest answer stands first and the older one stays below it, each closed by a line
        // feed.
        QCOMPARE(answers->property("text").toString(),
                 QStringLiteral("+RESP:STID,81\n$HW:Brennix_4,2,SIMCOM\n"));

        QVERIFY(rig.clickMenu(QStringLiteral("Служебные")));
        QVERIFY(waitUntil([&] { return rig.stateName() == QLatin1String("STATE_READY_WORK"); }, 2000));
        QVERIFY(applyAndProfilesShown(rig));
    }

    void linkLossEmptiesThePages_data()
    {
        QTest::addColumn<QString>("menu");
        // Both pages are filled in either case; the row decides which of them is on screen when
        // the link drops.
        QTest::addRow("console shown") << kConsoleMenu;
        QTest::addRow("live state shown") << kStateMenu;
    }

    void linkLossEmptiesThePages()
    {
        QFETCH(QString, menu);

        CWindowRig rig(4);
        rig.tracker.stateLines.insert("1d00,0,0", {"ST:IF,0,1250,300,57,1"});
        QVERIFY(rig.start());
        QVERIFY(rig.clickMenu(kConsoleMenu));
        QVERIFY(waitUntil([&] { return rig.stateName() == QLatin1String("STATE_CONSOLE"); }, 2000));
        // Fills the console without a command, so the text to be emptied does not depend on
        // typing.
        rig.tracker.sendUnsolicited("before the loss\r\n");
        QVERIFY(waitUntil([&] { return !rig.item(QStringLiteral("consoleAnswers"))->property("text").toString().isEmpty(); }, 2000));
        QVERIFY(rig.clickMenu(kStateMenu));
        QVERIFY(waitUntil([&] { return !stateField(rig, QStringLiteral("Питание"))->property("value").toString().isEmpty(); }, 3000));
        QVERIFY(rig.clickMenu(menu));
        QVERIFY(applyAndProfilesHidden(rig));

        // Started this late so that the lines checked at the end come from the loss and the
        // reconnection, not from the menu clicks before.
        CLogCapture log;
        rig.tracker.dropLink();
        // The zero version shows that the window has noticed the loss. Without this wait,
        // waitReady could be satisfied by the old connection and the fields read too early.
        QVERIFY(waitUntil([&] { return rig.window()->property("hwVer").toInt() == 0; }, 3000));
        QVERIFY(rig.waitReady());
        // The pages are built anew for the new connection, empty.
        QCOMPARE(rig.item(QStringLiteral("consoleAnswers"))->property("text").toString(), QString());
        // Searched for again, as an item found before the loss would belong to the old page.
        QCOMPARE(stateField(rig, QStringLiteral("Питание"))->property("value").toString(), QString());
        QCOMPARE(rig.stateName(), QStringLiteral("STATE_READY_WORK"));
        QVERIFY(applyAndProfilesShown(rig));
        for (const QString &line : log.lines())
            QVERIFY2(!line.contains(QLatin1String("ModeChanged for state")) && !line.contains(QLatin1String("mode exit in")),
                     qPrintable(line));
    }
};

QTEST_MAIN(tst_ConsoleAndStateWindow)
#include "tst_ConsoleAndStateWindow.moc"
