/*
 * Exercises the configurator of a CControllerRig from its ready state and checks three outcomes:
 * the lines the emulated tracker or relay received, the calls the gui recorded, and the state that
 * was reached. A test builds its own rig, brings it to the ready state with startSession, makes
 * one or more requests, and lets the event loop run until the expected result shows. Edits and
 * loaded profiles only fill a queue, and acceptSettings is what sends it. The scratch folder is
 * shared by the whole class. A slot ending in _data fills the rows that the slot of the same name
 * fetches.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "controller/CProfileSettings.h"
#include "controller/CTargetCommandList.h"
#include "controller/QBrennixConfig.h"
#include "controller/QBrennixWorker.h"
#include "tests/support/CControllerRig.h"
#include "tests/support/CLogCapture.h"

// Gives the map a name without a comma, because the preprocessor would split QMap<QString,
// QString> into two arguments inside QFETCH and Q_DECLARE_METATYPE.
typedef QMap<QString, QString> QStringMap;

namespace {

// Expected command lines below spell this password out again, as in "AT+BPWR=1234,1,2,3,4,5", so a
// change here has to be made there too.
const QString kPassword = QStringLiteral("1234");

// A rig connected, identified, checked and read, whose pages report every
// value they are given, as the real ones do.
bool startSession(CControllerRig &s, bool overRelay)
{
    // Set before the session is read, so that the echo is already on when the pages get their
    // first values.
    s.gui->echoCommandValues = true;
    if (overRelay && !s.useRelay())
        return false;
    // False here means the session never became usable, so callers wrap startSession in QVERIFY
    // and stop at once.
    return s.connectAndRead();
}

// Waiting on this right after a request works only if the request has already left the ready state
// when it returns. Otherwise the first check passes and nothing was waited for.
bool isReady(const CControllerRig &s)
{
    return s.isIn(s.config->stateReadyWork);
}

// The lines of command key the tracker got since the session was read.
int sent(const CControllerRig &s, const char *key)
{
    // Counts by key alone, so "AT+BPWR=?" and "AT+BPWR=1234,1,2,3,4,5" both count for BPWR, and a
    // line that is repeated for lack of an answer counts each time.
    int n = 0;
    for (const QByteArray &line : s.tracker->received)
        n += QTrackerEmulator::keyOf(line) == QLatin1String(key);
    return n;
}

// Bytes that no INI reader takes for text.
QByteArray binaryBytes()
{
    QByteArray binary;
    // The factor 151 is odd, so 256 steps in a row give each byte value once and 512 steps give
    // each twice, NUL, CR and LF included. The run starts 0x07, 0x9E, 0x35 and is the same in
    // every run of the test.
    for (int i = 0; i < 512; ++i)
        binary.append(char((i * 151 + 7) & 0xFF));
    return binary;
}

// Builds the exact stream the relay should get: {"A", "B"} becomes "$SEND:A\r\n$SEND:B\r\n".
// Comparing whole streams makes an extra, missing or reordered command fail the test.
QByteArray relayed(const QByteArrayList &commands)
{
    QByteArray bytes;
    for (const QByteArray &command : commands)
        bytes += "$SEND:" + command + "\r\n";
    return bytes;
}

} // namespace

// The macro specialises a global Qt template, so it has to stay outside the unnamed namespace
// above.
Q_DECLARE_METATYPE(QStringMap)

class tst_StateReadyWork : public QObject
{
    Q_OBJECT

private:
    // Tests share this folder, so a file one of them leaves is visible to those that run later. It
    // is removed together with the test object.
    QTemporaryDir dir;

    // Returns the full path of the written file, or an empty string if it could not be opened. The
    // file is opened without QIODevice::Text, so the CR and LF bytes of a row reach the disk
    // unchanged.
    QString writeProfile(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return QString();
        file.write(bytes);
        return path;
    }

private slots:
    // QtTest runs this slot first and skips the tests if it fails, so none of them works with a
    // folder that was not created.
    void initTestCase()
    {
        QVERIFY(dir.isValid());
    }

    // The queue is keyed by command: SMSD is edited first but goes out after BPWR, and its second
    // value replaces the first instead of adding another line.
    void editsAreWrittenInCommandOrderWithTheirLatestValues()
    {
        CControllerRig s(4);
        QVERIFY(startSession(s, true));
        s.config->commandParamsChanged("SMSD", "127.0.0.1,1,BRX");
        s.config->commandParamsChanged("BPWR", "1,2,3,4,5");
        s.config->commandParamsChanged("SMSD", "127.0.0.1,2,BRX");
        // Edits alone put nothing on the wire. Everything waits for acceptSettings.
        QVERIFY(s.relay->takeReceived().isEmpty());

        s.config->acceptSettings();
        QTRY_VERIFY(isReady(s));
        QCOMPARE(s.relay->takeReceived(),
                 relayed({"AT+BPWR=1234,1,2,3,4,5", "AT+SMSD=1234,127.0.0.1,2,BRX"}));
        // The indicator goes on once and off once for the whole batch, not once per command.
        QCOMPARE(s.gui->callsStartingWith("setLoading"), QStringList({"setLoading 1", "setLoading 0"}));
        QCOMPARE(s.tracker->settings.value("SMSD"), QStringLiteral("127.0.0.1,2,BRX"));

        // A second apply writes every change of the connection again.
        s.config->commandParamsChanged("CALM", "OFF,,");
        s.config->acceptSettings();
        QTRY_VERIFY(isReady(s));
        // CALM sorts between BPWR and SMSD, and its two trailing empty fields are kept. The first
        // batch is absent because takeReceived emptied the buffer above.
        QCOMPARE(s.relay->takeReceived(),
                 relayed({"AT+BPWR=1234,1,2,3,4,5", "AT+CALM=1234,OFF,,", "AT+SMSD=1234,127.0.0.1,2,BRX"}));
    }

    void applyWithNothingChangedSendsNothing()
    {
        CControllerRig s(4);
        QVERIFY(startSession(s, false));
        s.config->acceptSettings();
        // A plain QVERIFY, because with an empty queue the apply has to be over when
        // acceptSettings returns. QTRY_VERIFY would hide a detour through the event loop.
        QVERIFY(isReady(s));
        QCOMPARE(s.gui->calls, QStringList({"setLoading 1", "setLoading 0"}));
        // Gives a line sent by mistake time to arrive, since an immediate check for silence would
        // prove little.
        QTest::qWait(50);
        QVERIFY(s.tracker->received.isEmpty());
    }

    void changeWithoutParametersGoesOutAsAQuery()
    {
        CControllerRig s(4);
        QVERIFY(startSession(s, false));
        // An empty parameter string turns the change into the query "AT+BTCF=?", which carries no
        // password, while S485 with a value goes out as a write with "1234," in front of it.
        s.config->commandParamsChanged("BTCF", "");
        s.config->commandParamsChanged("S485", "LLS");
        s.config->acceptSettings();
        QTRY_VERIFY(isReady(s));
        QCOMPARE(s.tracker->received, QByteArrayList({"AT+BTCF=?", "AT+S485=1234,LLS"}));
    }

    // With the echo on, the pages report values during a read as well. If those reports were
    // queued, the next apply would write back settings nobody edited.
    void editsOutsideTheReadyStateAreNotQueued()
    {
        CControllerRig s(4);
        QVERIFY(startSession(s, false));
        // Forces a new read, so that the change on the next line arrives while the session is
        // outside the ready state. The read then returns to ready by itself.
        s.config->setState(s.config->stateReadSettings);
        s.config->commandParamsChanged("SMSD", "x,1,BRX");
        QTRY_VERIFY(isReady(s));
        QVERIFY(!s.config->changedSettings.values().contains("SMSD"));
    }

    void unansweredWriteEndsTheWriteAndIsRetriedByTheNextApply()
    {
        CControllerRig s(4);
        QVERIFY(startSession(s, true));
        s.tracker->setSilentFor(QStringLiteral("SMSD"));
        // Caps the wait for each answer, so that the three attempts at SMSD end well within the
        // ten seconds allowed below. It is set after the session has been read and leaves that
        // part alone.
        dynamic_cast<QBrennixWorker *>(s.config->worker)->setTimeoutCap(300);
        // In command order the silent SMSD falls between SASD and SSPR, so one apply shows a
        // change that went through, one that failed and one that was never reached.
        s.config->commandParamsChanged("SASD", "127.0.0.1,2,Off");
        s.config->commandParamsChanged("SMSD", "127.0.0.1,1,BRX");
        s.config->commandParamsChanged("SSPR", "0,1,1");
        s.config->acceptSettings();
        QTRY_VERIFY_WITH_TIMEOUT(isReady(s), 10000);
        QCOMPARE(s.gui->loading(), 0);
        QCOMPARE(sent(s, "SASD"), 1);
        // One send and two repeats. Only after the third goes unanswered does the write end and
        // the session return to ready.
        QCOMPARE(sent(s, "SMSD"), 3);
        // The write stopped at the change that failed.
        QCOMPARE(sent(s, "SSPR"), 0);

        s.tracker->setSilentFor(QStringLiteral("SMSD"), false);
        s.config->acceptSettings();
        QTRY_VERIFY(isReady(s));
        // Three lines from the failed apply and one from this one. The failed apply left its queue
        // in place, which is why SMSD and SSPR go out without being edited again.
        QCOMPARE(sent(s, "SMSD"), 4);
        QCOMPARE(sent(s, "SSPR"), 1);
        QCOMPARE(s.tracker->settings.value("SMSD"), QStringLiteral("127.0.0.1,1,BRX"));
        QCOMPARE(s.gui->loading(), 0);
    }

    // execCommand with empty parameters still sends the password and a comma, as in
    // "AT+FRST=1234,". It does not become a query, unlike an empty change in the queue.
    void serviceCommands_data()
    {
        QTest::addColumn<QString>("cmd");
        QTest::addColumn<QByteArray>("bytes");

        QTest::addRow("clear memory") << "FRST" << QByteArray("$SEND:AT+FRST=1234,\r\n");
        QTest::addRow("connect to the server now") << "DTRI" << QByteArray("$SEND:AT+DTRI=1234,\r\n");
        QTest::addRow("add a track point") << "PNT" << QByteArray("$SEND:AT+PNT=1234,\r\n");
        QTest::addRow("restart the GPS module") << "GRST" << QByteArray("$SEND:AT+GRST=1234,\r\n");
        QTest::addRow("check the SIM cards") << "MRST" << QByteArray("$SEND:AT+MRST=1234,\r\n");
        QTest::addRow("reboot") << "SRBT" << QByteArray("$SEND:AT+SRBT=1234,\r\n");
    }

    void serviceCommands()
    {
        QFETCH(QString, cmd);
        QFETCH(QByteArray, bytes);

        CControllerRig s(4);
        QVERIFY(startSession(s, true));
        s.config->execCommand(cmd, QString());
        // The indicator has to be on as soon as execCommand returns, before any answer can have
        // been handled.
        QCOMPARE(s.gui->calls.value(0), QStringLiteral("setLoading 1"));
        // value() yields an empty string while the list has no second entry, so the retry loop can
        // poll it without an index out of range.
        QTRY_COMPARE(s.gui->calls.value(1), QStringLiteral("setLoading 0"));
        const QByteArray wire = s.relay->takeReceived();
        // A reboot is compared by its beginning only, because the tool's attempts to reconnect may
        // already have added lines to the same stream. The other commands must be the only thing
        // sent.
        QVERIFY2(cmd == QLatin1String("SRBT") ? wire.startsWith(bytes) : wire == bytes, wire.constData());
        if (cmd == QLatin1String("SRBT")) {
            // The tracker restarts: its link drops and the tool waits for it.
            QTRY_VERIFY(s.gui->calls.contains(QStringLiteral("setConnectionState 0")));
            // Waiting for the dropped link first matters: until then the old session still counts
            // as ready, and this check would pass without any reconnect.
            QTRY_VERIFY_WITH_TIMEOUT(isReady(s), 5000);
        } else {
            QCOMPARE(s.stateName(), QStringLiteral("STATE_READY_WORK"));
        }
    }

    void unansweredExecuteCommandTurnsTheIndicatorOff()
    {
        CControllerRig s(4);
        QVERIFY(startSession(s, false));
        s.tracker->setSilentFor(QStringLiteral("FRST"));
        dynamic_cast<QBrennixWorker *>(s.config->worker)->setTimeoutCap(300);
        // Has to be announced before the message is logged. QtTest also fails the test if an
        // announced message never comes, so this line checks the error report as well.
        QTest::ignoreMessage(QtCriticalMsg, "Error answer!!!");
        s.config->execCommand("FRST", "");
        QCOMPARE(s.gui->loading(), 1);
        // The command runs without leaving the ready state, so the state can't tell when it is
        // over. The indicator is the only sign to wait for here.
        QTRY_COMPARE_WITH_TIMEOUT(s.gui->loading(), 0, 3000);
        QCOMPARE(s.tracker->timesReceived("FRST"), 3);
        QCOMPARE(s.stateName(), QStringLiteral("STATE_READY_WORK"));
    }

    void acceptedPasswordChangeIsCheckedAndEverythingReadAgain()
    {
        CControllerRig s(4);
        QVERIFY(startSession(s, true));
        s.config->setPassword("4321");
        // BPWR is the first query of the new read. Waiting for it first keeps the ready check on
        // the next line from passing before that read has begun.
        QTRY_COMPARE_WITH_TIMEOUT(sent(s, "BPWR"), 1, 5000);
        QTRY_VERIFY(isReady(s));
        QCOMPARE(s.tracker->password, QStringLiteral("4321"));
        QCOMPARE(s.gui->passwordField, QStringLiteral("4321"));
        // The change is sent under the old password, then the new one is confirmed by setting it
        // to itself, and only then does the read start. Its first query needs no password.
        QCOMPARE(s.tracker->received.mid(0, 3),
                 QByteArrayList({"AT+SUPW=1234,4321", "AT+SUPW=4321,4321", "AT+BPWR=?"}));
        QCOMPARE(s.gui->callsStartingWith("setPasswordError"), QStringList{"setPasswordError 0"});

        // Writes now carry the new password.
        s.config->commandParamsChanged("S485", "LLS");
        s.config->acceptSettings();
        // Waits for the line itself instead of the ready state, so it holds only once the write
        // with the new password has reached the tracker.
        QTRY_COMPARE(s.tracker->received.last(), QByteArray("AT+S485=4321,LLS"));
    }

    void refusedPasswordChangeMarksTheField()
    {
        CControllerRig s(4);
        QVERIFY(startSession(s, true));
        // This tracker takes no new password, but still confirms its own.
        s.tracker->setCustomAnswer(QStringLiteral("SUPW"), [](const QByteArray &line) {
            // Only "1234,1234" is accepted. Both the change "1234,4321" and the check "4321,4321"
            // are refused, while the old password typed again below passes its check.
            return line == "AT+SUPW=1234,1234" ? QByteArray("+RESP:SUPW,OK\r\n")
                                               : QByteArray("+RESP:SUPW,ERROR PERMISION\r\n");
        });
        s.config->setPassword("4321");
        // Two lines are refused, but the field is marked once: the list must hold exactly one
        // entry.
        QTRY_COMPARE(s.gui->callsStartingWith("setPasswordError"), QStringList{"setPasswordError 1"});
        QCOMPARE(s.stateName(), QStringLiteral("STATE_CHECK_PASSWORD"));
        QCOMPARE(s.gui->passwordField, QStringLiteral("4321"));
        // The indicator stays on because the session is still waiting in the password check, not
        // back in ready.
        QCOMPARE(s.gui->loading(), 1);
        QCOMPARE(s.tracker->received, QByteArrayList({"AT+SUPW=1234,4321", "AT+SUPW=4321,4321"}));

        // Typing a password that the tracker confirms is what leads out of the password check, and
        // the session then goes on to ready.
        s.gui->typePassword(kPassword);
        QTRY_VERIFY_WITH_TIMEOUT(isReady(s), 5000);
        QCOMPARE(s.tracker->password, kPassword);
    }

    void unsendableNewPasswordNeverReachesTheTracker_data()
    {
        QTest::addColumn<QString>("newPassword");
        // A comma separates the fields of a command, so this one would go out as
        // "AT+SUPW=1234,12,34", with one field too many.
        QTest::addRow("comma") << "12,34";
        QTest::addRow("empty") << "";
        // Sent as it stands, this text would end the SUPW line after "12" and put a reboot command
        // on a line of its own.
        QTest::addRow("line break") << "12\r\nAT+SRBT=1234,";
    }

    void unsendableNewPasswordNeverReachesTheTracker()
    {
        QFETCH(QString, newPassword);

        CControllerRig s(4);
        QVERIFY(startSession(s, false));
        s.config->setPassword(newPassword);
        // The field gets the refused text and its check marks it.
        QTRY_COMPARE(s.gui->callsStartingWith("setPasswordError"), QStringList{"setPasswordError 1"});
        QCOMPARE(s.gui->passwordField, newPassword);
        QCOMPARE(s.stateName(), QStringLiteral("STATE_CHECK_PASSWORD"));
        // Leaves time for a line that should not exist to show up before the list is checked for
        // being empty.
        QTest::qWait(50);
        QVERIFY2(s.tracker->received.isEmpty(), s.tracker->received.join(' ').constData());
        QCOMPARE(s.tracker->password, kPassword);
        QCOMPARE(sent(s, "SRBT"), 0);
    }

    void modesAndRequestsSwitchState_data()
    {
        // Each value starts with the word that picks the method to call, and " 1" at its end means
        // on.
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("state");   // empty: stays, with the warning below
        QTest::addColumn<QString>("warning");

        QTest::addRow("console shown") << "console 1" << "STATE_CONSOLE" << "";
        QTest::addRow("state page shown") << "state 1" << "STATE_DEVICE_STATE" << "";
        QTest::addRow("Bluetooth page shown") << "bluetooth 1" << "STATE_BLUETOOTH_SCAN" << "";
        QTest::addRow("1-Wire mode on") << "ow 1" << "STATE_OW_SCAN" << "";
        QTest::addRow("1-Wire rescan") << "rescan" << "STATE_OW_SCAN" << "";
        // Switching off a mode that is not on leaves the session in ready with only a warning. The
        // doubled space and the quotes in these texts come from QDebug, which puts a space between
        // items and quotes a QString.
        QTest::addRow("console hidden")
            << "console 0" << "" << "Console mode exit in:  \"STATE_READY_WORK\"";
        QTest::addRow("state page hidden")
            << "state 0" << "" << "Device state mode exit in:  \"STATE_READY_WORK\"";
        QTest::addRow("Bluetooth page hidden")
            << "bluetooth 0" << "" << "Device state mode exit in:  \"STATE_READY_WORK\"";
        QTest::addRow("1-Wire mode off")
            << "ow 0" << "" << "Device state mode exit in:  \"STATE_READY_WORK\"";
        QTest::addRow("late setting answer")
            << "answer" << "" << "NOT DEFINED: onBrennixCommand for state:  \"STATE_READY_WORK\"";
        QTest::addRow("raw console text")
            << "raw" << "" << "NOT DEFINED: onSendRawCommand for state:  \"STATE_READY_WORK\"";
    }

    void modesAndRequestsSwitchState()
    {
        QFETCH(QString, request);
        QFETCH(QString, state);
        QFETCH(QString, warning);

        CControllerRig s(4);
        QVERIFY(startSession(s, false));
        // Created after the session is up, so that messages from connecting and reading are not
        // counted.
        CLogCapture log(QByteArrayList{});
        const bool on = request.endsWith(QLatin1String(" 1"));
        if (request.startsWith(QLatin1String("console")))
            s.config->consoleModeChanged(on);
        else if (request.startsWith(QLatin1String("state")))
            s.config->stateModeChanged(on);
        else if (request.startsWith(QLatin1String("bluetooth")))
            s.config->bluetoothScanModeChanged(on);
        else if (request.startsWith(QLatin1String("ow")))
            s.config->owScanModeChanged(on);
        else if (request == QLatin1String("rescan"))
            s.config->rescanOwBus();
        else if (request == QLatin1String("answer"))
            s.config->worker->sendCommand("BTCF", "");
        else if (request == QLatin1String("raw"))
            s.config->sendRawCommand("AT+BTCF=?");
        // The late answer's warning comes from the event loop.
        if (!warning.isEmpty())
            QTRY_COMPARE(log.lines().count(warning), 1);
        // Checked without a retry: where a new state is expected, the call itself must already
        // have switched to it.
        QCOMPARE(s.stateName(), state.isEmpty() ? QStringLiteral("STATE_READY_WORK") : state);
    }

    // An update starts only with an image it can send, and never over the
    // relay server, whose link turns the blocks into text.
    void firmwareRequestStartsOnlyALoadableUpdate_data()
    {
        QTest::addColumn<QString>("image");   // file name in the scratch folder
        QTest::addColumn<bool>("overRelay");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QStringList>("errors");
        QTest::addColumn<QString>("loading");  // the last setLoading call

        QTest::addRow("missing image") << "missing.kdbin" << false << "STATE_READY_WORK" << QStringList()
                                       << QStringList{"showErrorDialog 0"} << "setLoading 0";
        QTest::addRow("valid image") << "valid.kdbin" << false << "STATE_UPDATE_FW" << QStringList{"$LD?"}
                                     << QStringList() << "setLoading 1";
        // The empty last column means that setLoading was never called: the relay is refused
        // before the indicator is touched. The missing image, in contrast, ends with the indicator
        // switched off.
        QTest::addRow("valid image over the relay")
            << "valid.kdbin" << true << "STATE_READY_WORK" << QStringList() << QStringList{"showErrorDialog 0"}
            << "";
    }

    void firmwareRequestStartsOnlyALoadableUpdate()
    {
        QFETCH(QString, image);
        QFETCH(bool, overRelay);
        QFETCH(QString, state);
        // QFETCH names the variable after its column, so within this slot it hides the helper
        // function sent().
        QFETCH(QStringList, sent);
        QFETCH(QStringList, errors);
        QFETCH(QString, loading);

        QFile valid(dir.filePath(QStringLiteral("valid.kdbin")));
        QVERIFY(valid.open(QIODevice::WriteOnly));
        // The four bytes of the mark and 60 more make an image of 64 bytes. It is written for
        // every row, and the missing image row simply names another file.
        valid.write(QByteArray("KDFW") + QByteArray(60, '\x01'));
        valid.close();

        CControllerRig s(4);
        QVERIFY(startSession(s, overRelay));
        // Unanswered, the update stays at its first step.
        s.tracker->setSilentFor(QStringLiteral("$LD"));
        CLogCapture log(QByteArrayList{});
        s.config->updateFw(dir.filePath(image));
        // A fixed wait instead of a retry, because two of the rows expect that nothing is sent,
        // which a retry would accept at once.
        QTest::qWait(100);
        QCOMPARE(s.stateName(), state);
        QStringList received;
        for (const QByteArray &line : s.tracker->received)
            received << QString::fromLatin1(line);
        QCOMPARE(received, sent);
        QCOMPARE(s.gui->callsStartingWith("showErrorDialog"), errors);
        const QStringList loadingCalls = s.gui->callsStartingWith("setLoading");
        QCOMPARE(loadingCalls.isEmpty() ? QString() : loadingCalls.last(), loading);
        if (overRelay)
            QCOMPARE(log.lines().filter("Firmware update refused over the relay server").size(), 1);
    }

    void profileRoundTrip_data()
    {
        QTest::addColumn<int>("type");
        QTest::addRow("type 3") << 3;
        QTest::addRow("type 4") << 4;
    }

    void profileRoundTrip()
    {
        QFETCH(int, type);
        const QString file = dir.filePath(QStringLiteral("round%1.brennix").arg(type));

        // Declared outside the block below, so that the values outlive the rig that saves them.
        QMap<QString, QString> saved;
        {
            CControllerRig first(type);
            QVERIFY(startSession(first, false));
            // Values with commas, empty fields and text outside ASCII.
            first.config->commandParamsChanged("SGDT", QString::fromUtf8("интернет,user,"));
            first.config->commandParamsChanged("TSID", ",,,");
            first.config->commandParamsChanged("BTCF", "1");
            // Taken after the edits, so it holds the three new values along with those read from
            // the tracker.
            saved = first.config->deviceValues;
            first.config->saveProfile(file);
        }
        CProfileSettings written(file);
        // childKeys() and the keys of the map are both sorted, so equal lists mean that the file
        // has every setting and no other.
        QCOMPARE(written.childKeys(), saved.keys());
        QCOMPARE(written.text("SGDT"), QString::fromUtf8("интернет,user,"));

        CControllerRig second(type);
        QVERIFY(startSession(second, false));
        // Makes sure the second rig starts out different. Otherwise the comparison after loading
        // could pass without anything having been loaded.
        QVERIFY(second.config->deviceValues != saved);
        second.config->loadProfile(file);
        QVERIFY(second.tracker->received.isEmpty());
        QCOMPARE(second.config->deviceValues, saved);
        // Each key in the file is queued, even where its value equals the one the tracker already
        // has.
        QCOMPARE(second.config->changedSettings.values().keys(), saved.keys());

        second.config->acceptSettings();
        QTRY_VERIFY_WITH_TIMEOUT(isReady(second), 5000);
        QCOMPARE(second.tracker->settings, saved);
    }

    void factoryProfileLoadsAndApplies_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("untouched");   // model commands the file leaves
        // These three commands belong to the type 3 model but are absent from its factory file, so
        // applying the file must leave them as they were.
        QTest::addRow("type 3") << 3 << QStringList({"CAUD", "ENGC", "SDCF"});
        QTest::addRow("type 4") << 4 << QStringList();
    }

    void factoryProfileLoadsAndApplies()
    {
        QFETCH(int, type);
        QFETCH(QStringList, untouched);

        CControllerRig s(type);
        QVERIFY(startSession(s, false));
        // Copied from the tracker and not from the pages, so the final comparison is about what
        // the device itself holds.
        const QMap<QString, QString> before = s.tracker->settings;
        const QString file = QStringLiteral(":/factory_settings/FactorySettings/BRENNIX_%1.brennix").arg(type);
        s.config->loadProfile(file);
        s.config->acceptSettings();
        QTRY_VERIFY_WITH_TIMEOUT(isReady(s), 5000);

        CProfileSettings factory(file);
        for (const QString &cmd : CTargetCommandList::modelTable(quint16(type)).keys()) {
            // Going through the model's own table means a command that is neither in the file nor
            // listed as untouched fails here.
            if (untouched.contains(cmd))
                QCOMPARE(s.tracker->settings.value(cmd), before.value(cmd));
            else
                QCOMPARE(s.tracker->settings.value(cmd), factory.text(cmd));
        }
        // A value left unchanged would not prove this, since writing the same value back looks
        // identical in the settings.
        QCOMPARE(sent(s, "CAUD"), 0);
    }

    void typeFiveHasNoFactoryProfile()
    {
        CControllerRig s(5);
        QVERIFY(startSession(s, false));
        // Queued before the failed load, to show that a profile which can't be read neither clears
        // the queue nor adds to it.
        s.config->commandParamsChanged("BTCF", "1");
        QTest::ignoreMessage(QtWarningMsg,
                             "Cannot read profile:  \":/factory_settings/FactorySettings/BRENNIX_5.brennix\"");
        s.config->loadProfile(":/factory_settings/FactorySettings/BRENNIX_5.brennix");
        s.config->acceptSettings();
        QTRY_VERIFY(isReady(s));
        // Only what was already queued is written.
        QCOMPARE(s.tracker->received, QByteArrayList{"AT+BTCF=1234,1"});
    }

    void malformedProfiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringMap>("loaded");   // what the pages and the queue get
        QTest::addColumn<bool>("damaged");        // QSettings finds it malformed

        // QSettings reads an unquoted value with commas as a list, so the loader has to join the
        // parts again to get "3,6,12,1,3".
        QTest::addRow("unquoted commas") << QByteArray("[General]\nBPWR=3,6,12,1,3\n")
                                         << QStringMap{{"BPWR", "3,6,12,1,3"}} << false;
        QTest::addRow("missing keys") << QByteArray("[General]\r\nS485=LLS\r\n")
                                      << QStringMap{{"S485", "LLS"}} << false;
        // A key with an empty value is not a missing key: it is loaded and queued as an empty
        // string, whereas a missing key leaves its setting alone.
        QTest::addRow("empty value") << QByteArray("[General]\nBTCF=\n") << QStringMap{{"BTCF", ""}}
                                     << false;
        QTest::addRow("only commas") << QByteArray("[General]\nTSID=\",,,\"\n")
                                     << QStringMap{{"TSID", ",,,"}} << false;
        // Of these five keys only S485 belongs to the type 4 model. CAUD is a real command too,
        // but one of type 3.
        QTest::addRow("unknown keys")
            << QByteArray("[General]\nABCD=1\nTSSCN=\"1,2\"\nSGDT2=x\nCAUD=1\nS485=LLS\n")
            << QStringMap{{"S485", "LLS"}} << false;
        // Only the [General] section counts: BTCF exists in the model, yet its value under [Other]
        // is ignored.
        QTest::addRow("other sections") << QByteArray("[Other]\nBTCF=5\n[General]\nSREL=OFF,1\n")
                                        << QStringMap{{"SREL", "OFF,1"}} << false;
        // An empty file is valid and has no keys, so it loads nothing and gives no warning, unlike
        // the two rows after it.
        QTest::addRow("empty file") << QByteArray() << QStringMap() << false;
        QTest::addRow("not a profile") << QByteArray("just some text\nwithout keys\n") << QStringMap()
                                       << true;
        QTest::addRow("binary file") << binaryBytes() << QStringMap() << true;
    }

    void malformedProfiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringMap, loaded);
        QFETCH(bool, damaged);

        CControllerRig s(4);
        QVERIFY(startSession(s, false));
        const QMap<QString, QString> before = s.config->deviceValues;
        const QString file = writeProfile(QStringLiteral("%1.brennix").arg(QTest::currentDataTag()), content);
        CLogCapture log(QByteArrayList{});
        s.config->loadProfile(file);
        const QString warning = QStringLiteral("Profile is damaged, its readable keys are loaded:  \"%1\"").arg(file);
        // Counts exact matches, so a warning about an undamaged file fails as surely as a missing
        // one about a damaged file.
        QCOMPARE(log.lines().count(warning), damaged ? 1 : 0);

        QCOMPARE(s.config->changedSettings.values(), loaded);
        // Starts from the values before the load and replaces only what the row says is loaded.
        // For "missing keys" that changes S485 and nothing else.
        QMap<QString, QString> expected = before;
        for (auto value = loaded.cbegin(); value != loaded.cend(); ++value)
            expected.insert(value.key(), value.value());
        // No setting is blanked or changed by what the file lacks.
        QCOMPARE(s.config->deviceValues, expected);
        QVERIFY(s.tracker->received.isEmpty());
    }

    void unreadableProfiles_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addRow("missing file") << dir.filePath("absent.brennix");
        // A folder exists but can't be read as a file, so checking only that the path exists would
        // not be enough.
        QTest::addRow("a folder") << dir.path();
    }

    void unreadableProfiles()
    {
        QFETCH(QString, path);

        CControllerRig s(4);
        QVERIFY(startSession(s, false));
        const QMap<QString, QString> before = s.config->deviceValues;
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Cannot read profile:  \"%1\"").arg(path)));
        s.config->loadProfile(path);
        QCOMPARE(s.config->deviceValues, before);
        QVERIFY(s.config->changedSettings.values().isEmpty());
        // The pages must not be touched either: with no call made, they still show the tracker's
        // values.
        QVERIFY(s.gui->calls.isEmpty());
    }

    void quotedLineBreaksCannotInjectACommand()
    {
        CControllerRig s(4);
        QVERIFY(startSession(s, false));
        // The doubled backslashes put the escapes \r and \n into the file as text, and reading the
        // INI value turns them into real line breaks. The value then holds a reboot command on a
        // line of its own.
        s.config->loadProfile(writeProfile("inject.brennix",
                                           "[General]\nSMSD=\"127.0.0.1\\r\\nAT+SRBT=1234,\\r\\n,21289,BRX\"\n"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Removed CR, LF or NUL from the parameters"));
        s.config->acceptSettings();
        QTRY_VERIFY(isReady(s));
        // Only the line break characters are removed and the pieces close up, so the text of the
        // reboot command stays behind as a harmless part of one SMSD parameter.
        QCOMPARE(s.tracker->received, QByteArrayList{"AT+SMSD=1234,127.0.0.1AT+SRBT=1234,,21289,BRX"});
        QCOMPARE(sent(s, "SRBT"), 0);
    }

    void savingOverAProfileDropsItsOldKeys()
    {
        // Holds an unknown key, a key the model lacks and a second section, none of which a save
        // by itself would write.
        const QString file = writeProfile("old.brennix", "[General]\nZZZZ=1\nSGDT2=old\n[Other]\nX=1\n");
        CControllerRig s(4);
        QVERIFY(startSession(s, false));
        s.config->saveProfile(file);
        CProfileSettings profile(file);
        // Equal key lists show that the save replaced the old content and did not merge into it.
        QCOMPARE(profile.childKeys(), s.config->deviceValues.keys());
        QVERIFY(profile.childGroups().isEmpty());
        QCOMPARE(profile.text("SMSD"), s.config->deviceValues.value("SMSD"));
    }

    void savingOverAFileThatIsNotAProfile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addRow("binary") << binaryBytes();
        QTest::addRow("text") << QByteArray("just some text\nwithout keys\n");
    }

    void savingOverAFileThatIsNotAProfile()
    {
        QFETCH(QByteArray, content);

        const QString file = writeProfile(QStringLiteral("over-%1.brennix").arg(QTest::currentDataTag()), content);
        CControllerRig s(4);
        QVERIFY(startSession(s, false));
        CLogCapture log(QByteArrayList{});
        s.config->saveProfile(file);
        // No message at all is expected: replacing a file that is not a profile counts as a normal
        // save.
        QVERIFY2(log.lines().isEmpty(), qPrintable(log.lines().join(QLatin1Char('\n'))));

        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        // Looks at the raw bytes, since a reader might skip leftovers of the old content in front
        // of the first section.
        QVERIFY2(bytes.startsWith("[General]") && bytes.contains("\nSMSD="), bytes.constData());
        CProfileSettings profile(file);
        QVERIFY(profile.readsCleanly());
        QCOMPARE(profile.childKeys(), s.config->deviceValues.keys());
        for (const QString &key : profile.childKeys())
            QCOMPARE(profile.text(key), s.config->deviceValues.value(key));
    }

    void failedSaveIsLogged_data()
    {
        // Both rows create their scratch file while the table is being filled, so the paths are
        // ready when the test runs. The long name has 246 + 8 = 254 characters, one short of the
        // 255 that common file systems allow.
        QTest::addColumn<QString>("file");
        // Below a plain file no folder can be made, whoever runs the test.
        QTest::addRow("below a plain file") << writeProfile("plain.txt", "x") + QStringLiteral("/p.brennix");
        // A name so long that no temporary file can be made beside it to
        // write the new content into: the write fails even for root.
        QTest::addRow("not a profile, no room for the new one")
            << writeProfile(QString(246, QLatin1Char('b')) + QStringLiteral(".brennix"), binaryBytes());
    }

    void failedSaveIsLogged()
    {
        QFETCH(QString, file);

        QVERIFY(!file.isEmpty());
        CControllerRig s(4);
        QVERIFY(startSession(s, false));
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Cannot save profile:  \"%1\"").arg(file)));
        s.config->saveProfile(file);
        // Read from the disk: QSettings would answer from its own cache.
        QFile written(file);
        // Passes if the path can't be opened, as below a plain file, or if the file there has no
        // SMSD line, as when the old binary content is still in place.
        QVERIFY(!written.open(QIODevice::ReadOnly) || !written.readAll().contains("SMSD="));
    }

    void profilesOutsideTheReadyStateOnlyWarn()
    {
        CControllerRig s(4);
        QVERIFY(startSession(s, false));
        // The forced password check succeeds and leads back to ready. The call to disconnected()
        // after that puts the session into the waiting state that the warning names.
        s.config->setState(s.config->stateCheckPassword);
        QTRY_VERIFY(isReady(s));
        s.config->disconnected();
        const QString file = dir.filePath("never.brennix");
        QTest::ignoreMessage(QtWarningMsg, "NOT DEFINED: onSaveProfile for state:  \"STATE_WAIT_CONNECTION\"");
        s.config->saveProfile(file);
        // The refused save must not leave even an empty file behind.
        QVERIFY(!QFile::exists(file));
    }
};

// Runs the tests with a QCoreApplication, which supplies the event loop without needing a display.
// The moc file is included below because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(tst_StateReadyWork)
#include "tst_StateReadyWork.moc"
