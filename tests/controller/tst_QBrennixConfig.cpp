/*
 * Drives the controller through its states between an emulated tracker and a window that records
 * each call. settingsChanged() takes it out of idle: it opens a link, identifies the tracker,
 * checks the password, reads the settings of the model and ends in the ready state. Tests compare
 * the bytes in link()->sent, the calls in gui->calls and the current state. Much of this happens
 * in the event loop, so a test has to wait before it looks, and code that runs straight after a
 * call sees the moment before any answer. Answers can be held back and released to fix the order
 * of events.
 */
#include <QPointer>
#include <QtTest>

#include "app/SDeviceSettings.h"
#include "app/SHwVersion.h"
#include "app/SServerSettings.h"
#include "app/SSwVersion.h"
#include "app/STrackerId.h"
#include "controller/CTargetCommandList.h"
#include "controller/QBrennixConfig.h"
#include "controller/QBrennixWorker.h"
#include "controller/StateBase.h"
#include "controller/StateIdle.h"
#include "controller/StateReadSettings.h"
#include "controller/StateReadyWork.h"
#include "controller/StateWaitConnection.h"
#include "link/QAnswerBuffer.h"
#include "link/SAnswerPrefix.h"
#include "tests/support/CControllerRig.h"
#include "tests/support/CLogCapture.h"

namespace {

// The defaults match what init() gives the tracker and the password field, so a test that passes
// no arguments gets through the password check at the first try.
SDeviceSettings device(const QString &password = QStringLiteral("5809"), int mode = 0, int id = 81)
{
    SDeviceSettings settings;
    settings.workMode = mode;
    settings.deviceId = id;
    settings.password = password;
    return settings;
}

// Turns "BPWR BTCF" into "AT+BPWR=?\r\n" and "AT+BTCF=?\r\n". The order is kept because the
// comparison covers the order of the queries too.
QByteArrayList queries(const QString &typeOrder)
{
    QByteArrayList list;
    for (const QString &cmd : typeOrder.split(QLatin1Char(' ')))
        list << "AT+" + cmd.toUtf8() + "=?\r\n";
    return list;
}

} // namespace

class tst_QBrennixConfig : public QObject
{
    Q_OBJECT

private:
    // Owns the window, controller, tracker and links. The pointers below only refer to its parts,
    // so a test that replaces or destroys a part must update its pointer as well.
    std::unique_ptr<CControllerRig> rig;
    // Short names for what the rig holds.
    CRecordingGui *gui = nullptr;
    QBrennixConfig *config = nullptr;
    QTrackerEmulator *tracker = nullptr;

    // Looked up at each call, because every settingsChanged() makes another link and this gives
    // the newest. It is null until the first one exists.
    QFakeExchanger *link() const { return rig->link(); }

private slots:
    void init()
    {
        rig.reset(new CControllerRig(4));
        gui = rig->gui.get();
        config = rig->config.get();
        tracker = rig->tracker.get();
        // Every setting reads back as "v<name>,2", so a value shown on the
        // wrong page is told apart.
        for (auto value = tracker->settings.begin(); value != tracker->settings.end(); ++value)
            value.value() = QStringLiteral("v%1,2").arg(value.key());
        // Tracker, password field and device() agree on the password; tests of a refusal change
        // one or more of them.
        tracker->password = QStringLiteral("5809");
        gui->passwordField = QStringLiteral("5809");
        config->connectRetryMs = 50;
    }

    void cleanup()
    {
        rig.reset();
    }

    void startsIdleAndFirstSettingsEnterWaiting()
    {
        // QCOMPARE needs both sides to have the same type, hence the cast of the concrete state to
        // its base.
        QCOMPARE(config->currentState(), static_cast<StateBase *>(config->stateIdle));
        QCOMPARE(config->currentState()->displayName(), QStringLiteral("STATE_IDLE"));
        CLogCapture log;
        config->settingsChanged(device(), SServerSettings());
        QCOMPARE(config->currentState(), static_cast<StateBase *>(config->stateWaitConnection));
        QVERIFY(log.lines().contains(
            QStringLiteral("Set state from:  \"STATE_IDLE\"  to:  \"STATE_WAIT_CONNECTION\"")));
        QVERIFY(log.lines().contains(
            QStringLiteral("Settings have been changed. DeviceID:  81 . Work mode:  0")));
        // The first settings make one link and open it at once, without waiting for the retry
        // timer. No earlier link exists, so nothing is closed.
        QCOMPARE(rig->links.size(), 1);
        QCOMPARE(link()->openCalls, 1);
        QCOMPARE(link()->closeCalls, 0);
    }

    void connectsIdentifiesChecksAndReadsEverything_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("order");

        // The names stand in sorted order, the order in which the keys of modelTable() are read. A
        // command added to a model's table belongs at its sorted place here too.
        QTest::addRow("type 3") << 3
                                << "BPWR BTCF CALM CAUD DINP ENGC IBTN LSID MSG1 MSG2 OVSP S232 S485 "
                                   "SASD SDCF SFUL SGDT SGDT2 SMSD SMTD SPWR SREL SREL2 SRMN SSLP "
                                   "SSPR SUPWR TSID";
        QTest::addRow("type 4") << 4
                                << "BPWR BTCF C1WR CALM DINP IBTN LSID MSG1 MSG2 OVSP S485 SASD SFUL "
                                   "SGDT SMSD SMTD SPWR SREL SREL2 SRMN SSLP SSPR SUPWR TSID";
        QTest::addRow("type 5") << 5
                                << "BPWR BTCF CALM DINP LSID MSG1 MSG2 OVSP S485 SASD SFUL SGDT SMSD "
                                   "SMTD SPWR SREL SRMN SSLP SSPR SUPWR";
    }

    void connectsIdentifiesChecksAndReadsEverything()
    {
        QFETCH(int, type);
        QFETCH(QString, order);

        // A tracker of that model, its settings read back as above.
        rig->tracker.reset(new QTrackerEmulator(type));
        // The old emulator is gone, so the pointer is renewed and the password set again. All of
        // this comes before settingsChanged(), since the link starts talking to the tracker after
        // it.
        tracker = rig->tracker.get();
        tracker->password = QStringLiteral("5809");
        for (const QString &cmd : order.split(' '))
            tracker->settings.insert(cmd, QStringLiteral("v%1,2").arg(cmd));
        config->settingsChanged(device(), SServerSettings());
        WAIT_FOR_STATE(*rig, stateReadyWork, 5000);

        // Identification and the password check come before any setting is read; the hardware
        // version decides which settings are asked for. The check is a password change from the
        // password to itself: old and new value are the same.
        QByteArrayList expected{"$HW?\r\n", "$SW?\r\n", "AT+STID=?\r\n", "AT+SUPW=5809,5809\r\n"};
        expected << queries(order);
        QCOMPARE(link()->sent, expected);

        // The full list of calls, in order. The password is shown and the link reported down
        // before the connection comes up, and loading stays on until the last setting has arrived.
        QStringList calls{"setSettings 0,81,5809", "setConnectionState 0", "setLoading 1",
                          "setPassword 5809", "setConnectionState 1", "setLoading 1",
                          QStringLiteral("setTargetCommands %1").arg(order.split(' ').size()),
                          QStringLiteral("setHwVersion %1.0").arg(type),
                          "setSwVersion 99.264345.27", "setTrackerId 81", "setLoading 1",
                          "setPasswordEnabled 1", "setPasswordError 0", "setLoading 1"};
        QMap<QString, QString> values;
        for (const QString &cmd : order.split(' ')) {
            // The window gets the values split into fields, "[vBPWR|2]", while deviceValues keeps
            // the text as it came, "vBPWR,2".
            calls << QStringLiteral("setCommandValues %1 [v%1|2]").arg(cmd);
            values.insert(cmd, QStringLiteral("v%1,2").arg(cmd));
        }
        calls << "setLoading 0";
        QCOMPARE(gui->calls, calls);
        QCOMPARE(gui->targetCommands, CTargetCommandList::modelTable(quint16(type)));
        QCOMPARE(config->deviceValues, values);
        QCOMPARE(int(config->hwType), type);
        QCOMPARE(config->lastTrackerId, 81);
        QCOMPARE(config->lastSwVersion.swVer, 264345u);
    }

    void failedOpenIsRetriedByTheStateTimer()
    {
        // The factory has to be in place before settingsChanged(), which calls it. The link it
        // returns refuses to open.
        config->setExchangerFactory([this](const SDeviceSettings &, const SServerSettings &) {
            QFakeExchanger *fake = rig->makeFakeLink();
            fake->setOpenResult(false);
            return fake;
        });
        config->settingsChanged(device(), SServerSettings());
        // One open comes from entering the waiting state and the others from the retry timer, all
        // on the same link.
        QTRY_VERIFY(link()->openCalls >= 3);
        QVERIFY(link()->sent.isEmpty());
        QCOMPARE(config->currentState(), static_cast<StateBase *>(config->stateWaitConnection));

        // The tracker comes: the next open succeeds and identification starts.
        link()->setOpenResult(true);
        // No new settings are needed: the next retry opens the link that is already there.
        WAIT_FOR_STATE(*rig, stateReadyWork, 5000);
        QCOMPARE(link()->sent.first(), QByteArray("$HW?\r\n"));
    }

    void wrongPasswordThenTheRightOneTyped()
    {
        // Both the field and the settings hold the wrong password, so the text being checked is
        // the one in the field.
        gui->passwordField = QStringLiteral("1111");
        config->settingsChanged(device(QStringLiteral("1111")), SServerSettings());
        QTRY_COMPARE(gui->callsStartingWith("setPasswordError"), QStringList{"setPasswordError 1"});
        // A refusal leaves the controller in this state with loading still on, waiting for the
        // field to change.
        QCOMPARE(config->currentState()->displayName(), QStringLiteral("STATE_CHECK_PASSWORD"));
        QCOMPARE(gui->loading(), 1);

        // The changed text is checked straight away, without a new connection or a second
        // identification.
        gui->typePassword(QStringLiteral("5809"));
        WAIT_FOR_STATE(*rig, stateReadyWork, 5000);
        QCOMPARE(gui->callsStartingWith("setPasswordError"),
                 QStringList({"setPasswordError 1", "setPasswordError 0"}));
        const QByteArrayList checks{"AT+SUPW=1111,1111\r\n", "AT+SUPW=5809,5809\r\n"};
        // Entries 0 to 2 are the hardware, software and id queries, 3 and 4 the two checks, and 5
        // the first setting query.
        QCOMPARE(link()->sent.mid(3, 2), checks);
        QCOMPARE(link()->sent.at(5), QByteArray("AT+BPWR=?\r\n"));
    }

    void oneCheckOutstandingWhileTyping()
    {
        // Each keystroke raises a notice; only one check may be outstanding,
        // and an answer for a text the field no longer holds is ignored.
        gui->passwordField = QStringLiteral("5");
        config->settingsChanged(device(QStringLiteral("5")), SServerSettings());
        // The tracker's answers to password checks wait until released.
        tracker->setHeldFor("SUPW");
        // One held answer means that the check has reached the tracker while the controller still
        // waits for the result.
        QTRY_COMPARE(tracker->heldCount(), 1);
        QCOMPARE(link()->sent.last(), QByteArray("AT+SUPW=5,5\r\n"));
        // The answer to "5" is on its way while the user types on.
        gui->typePassword(QStringLiteral("58"));
        gui->typePassword(QStringLiteral("580"));
        gui->typePassword(QStringLiteral("5809"));
        // Gives a check sent too early time to show. The four commands are the three
        // identification queries and the check of "5".
        QTest::qWait(20);
        QCOMPARE(link()->sent.size(), 4);
        // The answer to "5" no longer fits the field and is dropped. It does free the way for a
        // check of the current text, so "58" and "580" are never sent.
        tracker->releaseHeld();
        QTRY_COMPARE(tracker->heldCount(), 1);
        tracker->releaseHeld();

        WAIT_FOR_STATE(*rig, stateReadyWork, 5000);
        const QByteArrayList checks{"AT+SUPW=5,5\r\n", "AT+SUPW=5809,5809\r\n"};
        QCOMPARE(link()->sent.mid(3, 2), checks);
        // The refusal of "5" never marked the field.
        QCOMPARE(gui->callsStartingWith("setPasswordError"), QStringList{"setPasswordError 0"});
        // Every write carries the password that was accepted.
        config->worker->sendExecuteCommand(QStringLiteral("SRBT"), QString());
        QCOMPARE(link()->sent.last(), QByteArray("AT+SRBT=5809,\r\n"));
    }

    void passwordChangeStillOutDefersTheCheck()
    {
        config->settingsChanged(device(), SServerSettings());
        WAIT_FOR_STATE(*rig, stateReadyWork, 5000);
        tracker->setHeldFor("SUPW");
        gui->calls.clear();
        const int before = link()->sent.size();
        config->setPassword(QStringLiteral("4321"));
        // The emulator takes over the new password when the command arrives; only its answer is
        // held back.
        QCOMPARE(tracker->password, QStringLiteral("4321"));
        // The user types while the change's answer is on its way: the check
        // waits for it, as the answer would otherwise be taken for the
        // check's.
        gui->typePassword(QStringLiteral("58090"));
        // Typing in the ready state moves the controller back to the check, even though no check
        // has gone out yet.
        QCOMPARE(config->currentState()->displayName(), QStringLiteral("STATE_CHECK_PASSWORD"));
        QCOMPARE(link()->sent.mid(before), QByteArrayList{"AT+SUPW=5809,4321\r\n"});

        // The answer to the change arrives first, and only then is the text now in the field sent
        // for checking.
        tracker->releaseHeld();
        QTRY_COMPARE(tracker->heldCount(), 1);
        QCOMPARE(link()->sent.mid(before),
                 QByteArrayList({"AT+SUPW=5809,4321\r\n", "AT+SUPW=58090,58090\r\n"}));
        tracker->releaseHeld();
        // The tracker already holds 4321, so 58090 is refused. The field still shows that text, so
        // this refusal counts and marks it.
        QTRY_COMPARE(gui->callsStartingWith("setPasswordError"), QStringList{"setPasswordError 1"});
        QCOMPARE(config->currentState()->displayName(), QStringLiteral("STATE_CHECK_PASSWORD"));
        QCOMPARE(gui->loading(), 1);

        gui->typePassword(QStringLiteral("4321"));
        QTRY_COMPARE(tracker->heldCount(), 1);
        tracker->releaseHeld();
        WAIT_FOR_STATE(*rig, stateReadyWork, 5000);
        // The write carries 4321, the password accepted last, and no longer the 5809 of the
        // settings.
        config->execCommand(QStringLiteral("SRBT"), QString());
        QCOMPARE(link()->sent.last(), QByteArray("AT+SRBT=4321,\r\n"));
    }

    void failedPasswordChangeLetsTheWaitingCheckGo()
    {
        config->settingsChanged(device(), SServerSettings());
        WAIT_FOR_STATE(*rig, stateReadyWork, 5000);
        // The time-out cap belongs to the concrete worker, so the pointer held by the controller
        // is cast down and checked.
        QBrennixWorker *worker = dynamic_cast<QBrennixWorker *>(config->worker);
        QVERIFY(worker);
        const QByteArray change("AT+SUPW=5809,4321\r\n");
        int changeSends = 0;
        // The change is never answered; the checks' answers wait until
        // released, on no short time-out.
        tracker->setHeldFor("SUPW");
        // Stands between link and tracker: the change is swallowed and everything else is passed
        // on. The tracker therefore never sees 4321 and keeps 5809. On the last attempt the cap is
        // lifted, so that the held answers to the checks don't time out as well.
        link()->setPeer([&](const QByteArray &bytes) {
            if (bytes != change)
                tracker->feed(bytes);
            else if (++changeSends == QBrennixWorker::kAttempts)
                worker->setTimeoutCap(0);
        });
        gui->calls.clear();
        const int before = link()->sent.size();
        CLogCapture log;
        // The cap is set only now, after the connection and the read have run with the normal
        // time-outs.
        worker->setTimeoutCap(100);
        config->setPassword(QStringLiteral("4321"));
        gui->typePassword(QStringLiteral("58090"));
        QTRY_COMPARE(log.count(QStringLiteral("Error answer!!!")), 1);
        // Three sendings of the change, then the check that had been waiting. The failure releases
        // it just as an answer would.
        QCOMPARE(link()->sent.mid(before),
                 QByteArrayList({change, change, change, "AT+SUPW=58090,58090\r\n"}));

        // That check is the one outstanding: typing on sends nothing until
        // its answer comes.
        gui->typePassword(QStringLiteral("5809"));
        QCOMPARE(link()->sent.size(), before + 4);
        QCOMPARE(tracker->heldCount(), 1);
        tracker->releaseHeld();
        QTRY_COMPARE(tracker->heldCount(), 1);
        QCOMPARE(link()->sent.last(), QByteArray("AT+SUPW=5809,5809\r\n"));
        tracker->releaseHeld();
        WAIT_FOR_STATE(*rig, stateReadyWork, 5000);
        // The refusal of 58090 came when the field already held 5809, so it was ignored and only
        // the accepted password is reported.
        QCOMPARE(gui->callsStartingWith("setPasswordError"), QStringList{"setPasswordError 0"});
    }

    void anotherCommandsFailureKeepsTheCheckOutstanding()
    {
        config->settingsChanged(device(), SServerSettings());
        tracker->setHeldFor("SUPW");
        QTRY_COMPARE(tracker->heldCount(), 1);
        // A command sent before the check (an execute command of the ready
        // state) fails meanwhile; then the user types a key and erases it.
        QTest::ignoreMessage(QtCriticalMsg, "Error answer!!!");
        // The failure is raised by hand and belongs to no check. If it cleared the outstanding
        // check, the next keystroke would send a second one.
        config->errorAnswer();
        gui->typePassword(QStringLiteral("58091"));
        // The field ends on the text that was sent, so the held answer fits it again and needs no
        // repeat.
        gui->typePassword(QStringLiteral("5809"));
        QCOMPARE(link()->sent.last(), QByteArray("AT+SUPW=5809,5809\r\n"));

        // The check's own answer still decides.
        tracker->releaseHeld();
        WAIT_FOR_STATE(*rig, stateReadyWork, 5000);
        // One check in all: neither the failure nor the two edits caused another.
        QCOMPARE(link()->sent.count("AT+SUPW=5809,5809\r\n"), 1);
        QCOMPARE(tracker->heldCount(), 0);
        QCOMPARE(gui->callsStartingWith("setPasswordError"), QStringList{"setPasswordError 0"});
    }

    void passwordEchoDoesNotCheckOnAClosedLink()
    {
        // A refused password leaves the check waiting for the field to change;
        // the user then applies settings with the right password. Its echo
        // into the field comes while waiting for the new link and sends
        // nothing on it.
        gui->passwordField = QStringLiteral("0000");
        config->settingsChanged(device(QStringLiteral("0000")), SServerSettings());
        QTRY_COMPARE(gui->callsStartingWith("setPasswordError"), QStringList{"setPasswordError 1"});

        // The waiting state has no handler for a changed password and only warns. As an expected
        // message that doesn't come fails the test, this also proves that the echo reached the
        // state.
        QTest::ignoreMessage(QtWarningMsg,
                             "NOT DEFINED: onPasswordChanged for state:  \"STATE_WAIT_CONNECTION\"");
        config->settingsChanged(device(QStringLiteral("5809")), SServerSettings());
        QCOMPARE(rig->links.size(), 2);
        QCOMPARE(gui->passwordField, QStringLiteral("5809"));
        // Looked at before the event loop runs again, so the new link hasn't reported its opening
        // yet.
        QVERIFY(link()->sent.isEmpty());

        WAIT_FOR_STATE(*rig, stateReadyWork, 5000);
        QCOMPARE(link()->sent.first(), QByteArray("$HW?\r\n"));
        QCOMPARE(link()->sent.count("AT+SUPW=5809,5809\r\n"), 1);
        // No answer was lost behind a check that went out first.
        QCOMPARE(link()->sent.count("$HW?\r\n"), 1);
    }

    void silentTrackerIsAskedThreeTimesThenLeftWaiting()
    {
        tracker->setSilent(true);
        CLogCapture log;
        config->settingsChanged(device(), SServerSettings());
        // No time-out cap is set here, so the three attempts take their normal time and the wait
        // is made longer than elsewhere.
        QTRY_COMPARE_WITH_TIMEOUT(log.count(QStringLiteral("Error answer!!!")), 1, 4000);
        QCOMPARE(link()->sent, QByteArrayList({"$HW?\r\n", "$HW?\r\n", "$HW?\r\n"}));
        // The failure doesn't close the link or start over: the window still shows it as connected
        // and loading.
        QCOMPARE(config->currentState()->displayName(), QStringLiteral("STATE_READ_DEVICE_INFO"));
        QCOMPARE(gui->loading(), 1);
        QCOMPARE(gui->connected(), 1);
    }

    void disconnectionDuringTheReadStartsOver()
    {
        int answered = 0;
        config->settingsChanged(device(), SServerSettings());
        // The link exists as soon as settingsChanged() returns, and its first command comes later
        // from the event loop, so the peer can still be replaced here.
        link()->setPeer([this, &answered](const QByteArray &bytes) {
            // The link drops after the fifth setting query.
            if (bytes.startsWith("AT+") && bytes.endsWith("=?\r\n") && !bytes.startsWith("AT+STID")
                && ++answered == 5) {
                // Unplugged: the link drops and will not open for now.
                link()->setOpenResult(false);
                // Opening must be refused before the drop, because the controller tries to open
                // the link again as soon as it hears of the disconnection.
                link()->dropLink();
                return;
            }
            tracker->feed(bytes);
        });
        QTRY_COMPARE(answered, 5);
        QTRY_COMPARE(config->currentState()->displayName(), QStringLiteral("STATE_WAIT_CONNECTION"));
        // Values and hardware type are cleared on the way back to waiting, so nothing from a
        // half-finished read is left.
        QVERIFY(config->deviceValues.isEmpty());
        QCOMPARE(int(config->hwType), 0);
        QCOMPARE(config->lastTrackerId, 81);   // kept until the next answer
        QCOMPARE(gui->connected(), 0);

        // Plugged in again: the same link opens at the next retry and
        // everything is read from the start.
        const int before = link()->sent.size();
        // The count is taken while the link still refuses to open, so mid(before) holds the second
        // run and nothing of the first.
        link()->setOpenResult(true);
        link()->setPeer([this](const QByteArray &bytes) { tracker->feed(bytes); });
        WAIT_FOR_STATE(*rig, stateReadyWork, 5000);
        const QByteArrayList again = link()->sent.mid(before);
        QCOMPARE(again.first(), QByteArray("$HW?\r\n"));
        QCOMPARE(again.count("AT+BPWR=?\r\n"), 1);
        // All 24 settings of a type 4 tracker are there again, those answered before the drop
        // included.
        QCOMPARE(config->deviceValues.size(), 24);
    }

    void newSettingsReplaceTheLinkWithoutStaleEvents()
    {
        config->settingsChanged(device(), SServerSettings());
        WAIT_FOR_STATE(*rig, stateReadyWork, 5000);
        // A QPointer turns null when its object is deleted, which lets the test tell a retired
        // link from a deleted one.
        QPointer<QFakeExchanger> old = link();
        // With no peer the next command gets no answer and stays pending while the settings
        // change.
        old->setPeer(nullptr);
        // A command of the old link is still pending when the settings change.
        config->worker->requestHwVersion();

        config->settingsChanged(device(QStringLiteral("5809"), 0, 82), SServerSettings());
        QCOMPARE(rig->links.size(), 2);
        QCOMPARE(old->closeCalls, 1);
        // The worker is kept and only moved to the new link.
        QCOMPARE(config->worker->exchanger(), static_cast<QBrennixAbstractExchanger *>(link()));
        // The old link's late events, raised while it still lives: they reach
        // nobody. It is gone after the next turn of the event loop.
        QVERIFY(!old.isNull());
        // The calls are recorded first; the late answer and signals of the old link must add
        // nothing to them, to the log or to what the new link has sent.
        const QStringList calls = gui->calls;
        CLogCapture log;
        old->deliverNow("$HW:Brennix_3\r\n");
        emit old->SignalConnectionResult(true);
        emit old->SignalDisconnected();
        QCOMPARE(config->currentState(), static_cast<StateBase *>(config->stateWaitConnection));
        QCOMPARE(gui->calls, calls);
        QCOMPARE(int(config->hwType), 0);
        QCOMPARE(link()->openCalls, 1);
        QVERIFY(link()->sent.isEmpty());
        QVERIFY2(log.lines().isEmpty(), qPrintable(log.lines().join(QLatin1Char('\n'))));

        WAIT_FOR_STATE(*rig, stateReadyWork, 5000);
        // The old link is deleted from the event loop, hence the wait instead of a direct check.
        QTRY_VERIFY(old.isNull());
        QCOMPARE(int(config->hwType), 4);
        // The pending $HW? of the old link isn't carried over: the new one sends just its own.
        QCOMPARE(link()->sent.count("$HW?\r\n"), 1);
    }

    void destructorEndsEveryLinkAtOnce()
    {
        config->settingsChanged(device(), SServerSettings());
        QPointer<QFakeExchanger> first = link();
        // The second settings retire the first link, whose deletion waits for an event loop that
        // doesn't run before the controller is destroyed.
        config->settingsChanged(device(), SServerSettings());
        QPointer<QFakeExchanger> second = link();
        QVERIFY(!first.isNull());   // its deferred delete has not run yet
        // Leaves a timer of 10 ms running at destruction. The wait of 50 ms at the end gives it
        // time to fire if it had survived.
        config->startStateTimer(10);
        rig->config.reset();
        // The rig no longer has a controller, so the pointer is cleared with it.
        config = nullptr;
        QVERIFY(first.isNull());
        QVERIFY(second.isNull());
        // The state timer dies with the controller.
        QTest::qWait(50);
    }

    void stateTimerFiresIntoTheCurrentState()
    {
        config->settingsChanged(device(), SServerSettings());
        WAIT_FOR_STATE(*rig, stateReadyWork, 5000);
        CLogCapture log;
        // The ready state doesn't handle the timer, so all that shows is the warning of the base
        // state, which names the state that got the event.
        config->startStateTimer(10);
        const QString warning = QStringLiteral("NOT DEFINED: onTimer for state:  \"STATE_READY_WORK\"");
        QTRY_COMPARE(log.count(warning), 1);
        QCOMPARE(config->currentState(), static_cast<StateBase *>(config->stateReadyWork));
    }

    void unhandledEventsOnlyWarn_data()
    {
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("message");

        const QString tail = QStringLiteral(" for state:  \"STATE_IDLE\"");
        // Each name is both the key of the call that raises the event and the word expected in the
        // warning, so a new event needs an entry here and in the map of the test.
        const QStringList events{"connectionResult", "onHwVersion",       "onSwVersion",
                                 "onTrackerId",      "onBrennixCommand",  "onConsoleModeChanged",
                                 "onStateModeChanged", "onBluetoothScanModeChanged",
                                 "onOwScanModeChanged", "onOwRescan",     "onSendRawCommand",
                                 "onAcceptSettings", "onSendExecuteCommand", "onGotExecuteCommand",
                                 "onStatRequest",    "onUpdateFw",        "onLDRequest",
                                 "onLDSend",         "onSaveProfile",     "onLoadProfile",
                                 "onSetPasswordUser", "onPasswordChanged", "onSetPassword",
                                 "onTimer",          "onErrorAnswer"};
        for (const QString &event : events)
            QTest::newRow(qPrintable(event)) << event << QStringLiteral("NOT DEFINED: ") + event + tail;
    }

    void unhandledEventsOnlyWarn()
    {
        QFETCH(QString, event);
        QFETCH(QString, message);

        // Maps the name of a state's handler to the controller call that leads to it. The two
        // often differ: onBrennixCommand is reached through commandAnswer().
        const QMap<QString, std::function<void()>> raise{
            {"connectionResult", [this] { config->connectionResult(true); }},
            {"onHwVersion", [this] { config->hwVersion(SHwVersion{4, 0}); }},
            {"onSwVersion", [this] { config->swVersion(SSwVersion()); }},
            {"onTrackerId", [this] { config->trackerId(STrackerId()); }},
            {"onBrennixCommand", [this] { config->commandAnswer("SMSD", QAnswerBuffer(3)); }},
            {"onConsoleModeChanged", [this] { config->consoleModeChanged(true); }},
            {"onStateModeChanged", [this] { config->stateModeChanged(true); }},
            {"onBluetoothScanModeChanged", [this] { config->bluetoothScanModeChanged(false); }},
            {"onOwScanModeChanged", [this] { config->owScanModeChanged(true); }},
            {"onOwRescan", [this] { config->rescanOwBus(); }},
            {"onSendRawCommand", [this] { config->sendRawCommand("x"); }},
            {"onAcceptSettings", [this] { config->acceptSettings(); }},
            {"onSendExecuteCommand", [this] { config->execCommand("SRBT", ""); }},
            {"onGotExecuteCommand", [this] { config->gotExecuteCommand(); }},
            {"onStatRequest", [this] { config->statAnswer(QAnswerBuffer(5)); }},
            {"onUpdateFw", [this] { config->updateFw("a.kdbin"); }},
            {"onLDRequest", [this] { config->ldRequestAnswer(256); }},
            {"onLDSend", [this] { config->ldSendAnswer(); }},
            {"onSaveProfile", [this] { config->saveProfile("a.brennix"); }},
            {"onLoadProfile", [this] { config->loadProfile("a.brennix"); }},
            {"onSetPasswordUser", [this] { config->setPasswordUserResult(true); }},
            {"onPasswordChanged", [this] { config->passwordChanged(); }},
            {"onSetPassword", [this] { config->setPassword("1"); }},
            {"onTimer", [this] { config->startStateTimer(1); }},
            {"onErrorAnswer", [this] { config->errorAnswer(); }},
        };
        // For a missing key value() would return an empty std::function, and calling that throws.
        // The check turns a forgotten entry into a plain failure.
        QVERIFY(raise.contains(event));
        CLogCapture log;
        raise.value(event)();
        // The timer's warning comes from the event loop.
        QTRY_COMPARE(log.count(message), 1);
        // A failure is logged twice, once by the controller itself and once by the state that
        // doesn't handle it.
        if (event == QLatin1String("onErrorAnswer"))
            QCOMPARE(log.count(QStringLiteral("Error answer!!!")), 1);
        QCOMPARE(config->currentState(), static_cast<StateBase *>(config->stateIdle));
        // The hardware version is the exception because the controller gives the window a command
        // list in any state, idle included.
        QVERIFY(gui->calls.isEmpty() || event == QLatin1String("onHwVersion"));
    }

    void editsAndRawBytesAreIgnoredQuietly()
    {
        CLogCapture log;
        config->commandParamsChanged("SMSD", "a,1");
        config->rawData("xyz");
        // The controller's own debug line, and no warning from the state.
        QCOMPARE(log.lines(), QStringList{"Got commands params changed. Cmd:  \"SMSD\""});
        QVERIFY(gui->calls.isEmpty());
        // The edited value is stored even in idle, but it isn't queued as a change to be written
        // to the tracker.
        QCOMPARE(config->deviceValues.value("SMSD"), QStringLiteral("a,1"));
        QVERIFY(config->changedSettings.values().isEmpty());
        QCOMPARE(config->currentState(), static_cast<StateBase *>(config->stateIdle));
    }

    void disconnectionFromAnyStateGoesBackToWaiting_data()
    {
        QTest::addColumn<QString>("stateName");
        QTest::addRow("idle") << "STATE_IDLE";
        QTest::addRow("ready") << "STATE_READY_WORK";
        QTest::addRow("waiting") << "STATE_WAIT_CONNECTION";
    }

    void disconnectionFromAnyStateGoesBackToWaiting()
    {
        QFETCH(QString, stateName);
        // The idle row applies no settings and so has no link. The waiting row goes on right after
        // settingsChanged(), before the event loop can report the link as open.
        if (stateName != QLatin1String("STATE_IDLE")) {
            config->settingsChanged(device(), SServerSettings());
            if (stateName == QLatin1String("STATE_READY_WORK"))
                WAIT_FOR_STATE(*rig, stateReadyWork, 5000);
        }
        QCOMPARE(config->currentState()->displayName(), stateName);
        const int opens = link() ? link()->openCalls : 0;
        gui->calls.clear();
        config->disconnected();
        QCOMPARE(config->currentState(), static_cast<StateBase *>(config->stateWaitConnection));
        QCOMPARE(gui->calls.value(0), QStringLiteral("setConnectionState 0"));
        // The link is opened again at once, within disconnected(). From idle the state changes
        // just the same, with nothing to open.
        if (link())
            QCOMPARE(link()->openCalls, opens + 1);
    }

    void hardwareAnswersSelectTheCommandList()
    {
        // Called directly in the idle state: choosing the list doesn't depend on a connection.
        config->hwVersion(SHwVersion{3, 0});
        QCOMPARE(gui->targetCommands, CTargetCommandList::modelTable(3));
        config->hwVersion(SHwVersion{4, 1});
        QCOMPARE(gui->targetCommands, CTargetCommandList::modelTable(4));
        QCOMPARE(int(config->hwType), 4);
        QCOMPARE(int(config->hwSubType), 1);
        // An unknown model keeps the list, and the window is given it again.
        QTest::ignoreMessage(QtCriticalMsg, "Unknown target: 6.0");
        // The type is stored as 6 although no list belongs to it. The list of type 4 stays in use,
        // which is why 24 commands are reported a second time.
        config->hwVersion(SHwVersion{6, 0});
        QCOMPARE(gui->callsStartingWith("setTargetCommands"),
                 QStringList({"setTargetCommands 28", "setTargetCommands 24", "setTargetCommands 24"}));
        QCOMPARE(int(config->hwType), 6);
    }

    void answersAreStoredUnderTheNameTheTrackerSent_data()
    {
        QTest::addColumn<QByteArray>("asked");   // the query answered by line
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("cmd");
        QTest::addColumn<QString>("value");

        // Each named command was read before the one asked, so no later
        // answer of its own overwrites what is stored.
        QTest::addRow("values") << QByteArray("SMSD") << QByteArray("+RESP:BPWR,1.2.3.4,21289,BRX")
                                << "BPWR" << "1.2.3.4,21289,BRX";
        // With no comma after the name the value is empty, and the window still gets a call with
        // one empty field.
        QTest::addRow("no values") << QByteArray("SMTD") << QByteArray("+RESP:CALM") << "CALM" << "";
        // The first of the four commas ends the name. The other three belong to the value and part
        // four empty fields.
        QTest::addRow("empty fields") << QByteArray("TSID") << QByteArray("+RESP:SASD,,,,") << "SASD"
                                      << ",,,";
    }

    void answersAreStoredUnderTheNameTheTrackerSent()
    {
        QFETCH(QByteArray, asked);
        QFETCH(QByteArray, line);
        QFETCH(QString, cmd);
        QFETCH(QString, value);

        // The fixed line replaces the answer to this one query; it names another command than the
        // one asked.
        tracker->setCustomAnswer(QString::fromUtf8(asked), [line](const QByteArray &) { return line + "\r\n"; });
        config->settingsChanged(device(), SServerSettings());
        WAIT_FOR_STATE(*rig, stateReadyWork, 5000);

        // The page of the named command gets the values, and the read goes
        // on with the next command of the list.
        QStringList shown;
        // The read goes through the keys in order, so in the place of the asked command the window
        // gets the command named in the line. For ",,," the expected text is "[|||]".
        for (const QString &name : CTargetCommandList::modelTable(4).keys()) {
            if (name.toUtf8() == asked)
                shown << QStringLiteral("setCommandValues %1 [%2]").arg(cmd, value.split(',').join('|'));
            else
                shown << QStringLiteral("setCommandValues %1 [v%1|2]").arg(name);
        }
        QCOMPARE(gui->callsStartingWith("setCommandValues"), shown);
        QCOMPARE(config->deviceValues.value(cmd), value);
        QVERIFY(!config->deviceValues.contains(QString::fromUtf8(asked)));
        // The asked command never gets a value and the named one is only overwritten, so 24
        // commands leave 23 entries.
        QCOMPARE(config->deviceValues.size(), CTargetCommandList::modelTable(4).size() - 1);
    }

    void enteringTheReadDropsQueuedEdits()
    {
        config->settingsChanged(device(), SServerSettings());
        WAIT_FOR_STATE(*rig, stateReadyWork, 5000);
        config->changedSettings.setValue("SMSD", "a,1,BRX");
        // Checked right after the change of state, before the event loop runs: the queue is
        // emptied on entry and not when the read is done.
        config->setState(config->stateReadSettings);
        QVERIFY(config->changedSettings.values().isEmpty());
        // Lets the read run to its end, so that dropping the edits is seen not to disturb it.
        WAIT_FOR_STATE(*rig, stateReadyWork, 5000);
    }

    void passwordNeverReachesTheLog()
    {
        const QString secret = QStringLiteral("Zq7secret");
        tracker->password = secret;
        gui->passwordField = QStringLiteral("wrong");
        CLogCapture log;
        // Applying the settings puts their password into the field in place of "wrong", so the
        // check succeeds and the secret goes out in commands.
        config->settingsChanged(device(secret), SServerSettings());
        WAIT_FOR_STATE(*rig, stateReadyWork, 5000);
        // The secret is also the third field of an edited setting. The log may name the command
        // but not its values.
        config->commandParamsChanged("SGDT", "internet,user," + secret);
        config->worker->sendCommand("SMSD", "1.2.3.4,21289,BRX");
        // Without enough captured lines the loop below would pass with little or nothing to look
        // at.
        QVERIFY(log.lines().size() > 30);
        for (const QString &line : log.lines())
            QVERIFY2(!line.contains(secret), qPrintable(line));
    }
};

QTEST_GUILESS_MAIN(tst_QBrennixConfig)
#include "tst_QBrennixConfig.moc"
