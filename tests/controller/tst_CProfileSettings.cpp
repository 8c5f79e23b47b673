/*
 * Checks profiles, INI files that map a command to its parameters, from the built-in factory files
 * to files written and read back. Before QSettings parses a file, a separate check looks at its
 * raw bytes and turns away values that QSettings would decode into something other than text.
 * addRefusedFiles feeds two tests, so a row added there is tried against the check alone and
 * against a load and save through the controller. The controller tests build an SReadyController,
 * whose recording GUI and device values show what a load changed. The files written by the tests
 * lie in one temporary folder, under names that differ from test to test.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "app/SHwVersion.h"
#include "controller/CProfileFileCheck.h"
#include "controller/CProfileSettings.h"
#include "controller/CTargetCommandList.h"
#include "controller/QBrennixConfig.h"
#include "controller/StateReadyWork.h"
#include "tests/support/CLogCapture.h"
#include "tests/support/CRecordingGui.h"

namespace {

// Joins the copies with commas and adds none at the end: "0" three times gives "0,0,0". A caller
// that needs a trailing comma appends it.
QString repeat(const QString &field, int times)
{
    return QStringList(QVector<QString>(times, field).toList()).join(QLatin1Char(','));
}

// The factory values, parameter by parameter; "SERVER" stands for the server
// address the profiles carry.
QMap<QString, QString> factoryValues(int type)
{
    // These twelve entries are the same for types 3 and 4. The branches below add 13 for type 3
    // and 12 for type 4, giving 25 and 24 keys.
    QMap<QString, QString> values{
        {"BPWR", "3,6,12,1,3"},
        {"BTCF", "0"},
        {"LSID", "1,2,3,4"},
        {"OVSP", "100,0"},
        {"S485", "LLS"},
        {"SASD", "SERVER,20629,Off"},
        {"SGDT", "internet,,"},
        {"SMTD", "1,60,60,600,300,10,15,75,1000,0,0"},
        {"SREL", "OFF,0"},
        {"SREL2", "OFF,0"},
        {"SRMN", "0,,,,1,60,600,1"},
        {"IBTN", "CARD"},
    };
    if (type == 3) {
        values.insert("CALM", "OFF,,INP1");
        values.insert("DINP", "POS,POS,POS");
        values.insert("MSG1", "0f,08," + repeat("00", 14));
        values.insert("MSG2", repeat("00", 16));
        values.insert("S232", "LLS");
        values.insert("SFUL", "10,10,10,0,0,0,0");
        values.insert("SGDT2", "internet,,");
        values.insert("SMSD", "SERVER,21289,BRX");
        values.insert("SPWR", "12,0");
        values.insert("SSLP", "0,1,40,60");
        values.insert("SSPR", "0,1,1");
        values.insert("SUPWR", "0,0");
        values.insert("TSID", ",,,");
    } else {
        // Several type-4 values have one more, empty field than those of type 3: "12,0," splits
        // into three fields, "12,0" into two. The message bytes also lack their leading zeros. The
        // comparison is on text, so these differences count.
        values.insert("C1WR", "1WIRE");
        values.insert("CALM", "OFF,,");
        values.insert("DINP", "POS,POS");
        values.insert("MSG1", "f,8," + repeat("0", 14) + ",");
        values.insert("MSG2", repeat("0", 16) + ",");
        values.insert("SFUL", "10,10,10,0,0,0,0,");
        values.insert("SMSD", "SERVER,21529,BRX");
        values.insert("SPWR", "12,0,");
        values.insert("SSLP", "0,1,40,60,");
        values.insert("SSPR", "0,1,1,");
        values.insert("SUPWR", "0,0,");
        values.insert("TSID", ",,,,");
    }
    return values;
}

QString factoryFile(int type)
{
    // The ":/" prefix reads from the resources built into the program, not from the disk.
    return QStringLiteral(":/factory_settings/FactorySettings/BRENNIX_%1.brennix").arg(type);
}

// One INI line whose value makes QSettings decode a string list of
// impossible length: std::bad_alloc ends the program in childKeys.
QByteArray craftedStringList()
{
    // The length 7 must be given: the bytes start with a zero, and without a length QByteArray
    // would stop there. The line starts with "=", so its key is empty; addRefusedFiles cuts that
    // sign off with mid(1) to reuse the value inside a list.
    return QByteArray("=@Variant(") + QByteArray("\x00\x00\x00\x0b\x42\x00\x00", 7) + ')';
}

// Well-formed profile lines, one more than fits below the size bound.
QByteArray oversizedProfile()
{
    QByteArray bytes("[General]\r\n");
    while (bytes.size() <= CProfileFileCheck::kMaxBytes)
        bytes += "S485=LLS\r\n";
    return bytes;
}

// Files that QSettings must never read: each holds a value, or an element of
// a list value, that starts with a single "@" once unescaped.
void addRefusedFiles()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("result");

    const int marker = CProfileFileCheck::FILE_TYPE_MARKER;
    QTest::addRow("crafted string list") << craftedStringList() << marker;
    QTest::addRow("@ByteArray(") << QByteArray("[General]\r\nBTCF=@ByteArray(abc)\r\n") << marker;
    QTest::addRow("@Rect(") << QByteArray("[General]\nBTCF=@Rect(1 2 3 4)\n") << marker;
    // The blank after the comma does not hide the marker: QSettings skips spaces in front of an
    // unquoted list element, so the second element still starts with "@".
    QTest::addRow("@Variant( in a list") << "[General]\nBPWR=3, " + craftedStringList().mid(1) + '\n'
                                         << marker;
    QTest::addRow("quoted") << QByteArray("[General]\nBTCF=\"@ByteArray(abc)\"\n") << marker;
    // The empty quotes add no character, so "@" is still the first one of the value.
    QTest::addRow("after an empty quote") << QByteArray("[General]\nBTCF=\"\"@ByteArray(abc)\n") << marker;
    // Hex 40 is 64, the code of "@". The text goes on with "Rect" because an escape takes all hex
    // digits that follow: the "B" of "ByteArray" would be read as part of the number.
    QTest::addRow("hex escape") << QByteArray("[General]\nBTCF=\\x40Rect(1 2 3 4)\n") << marker;
    // Hex 10040 does not fit a 16-bit character. Its low 16 bits are 0040, again "@".
    QTest::addRow("long hex escape") << QByteArray("[General]\nBTCF=\\x10040Rect(1 2 3 4)\n") << marker;
    // Octal 100 is 64, "@". "ByteArray" can follow directly here, since "B" is no octal digit.
    QTest::addRow("octal escape") << QByteArray("[General]\nBTCF=\\100ByteArray(abc)\n") << marker;
    // QSettings drops an escape it does not know together with its letter, so the value begins at
    // "@".
    QTest::addRow("behind a dropped escape") << QByteArray("[General]\nBTCF=\\q@ByteArray(abc)\n") << marker;
    // A backslash at the end of a line joins the next line to the value, here across a CR LF pair.
    QTest::addRow("on a continued line") << QByteArray("[General]\nBTCF=\\\r\n@ByteArray(abc)\n") << marker;
    // A second mark stands between the equals sign and "@", and the value still counts as starting
    // with "@".
    QTest::addRow("UTF-8 file, byte-order mark in front")
        << QByteArray("\xEF\xBB\xBF[General]\nBTCF=\xEF\xBB\xBF@ByteArray(abc)\n") << marker;
    QTest::addRow("in another section") << QByteArray("[General]\nBTCF=0\n[Other]\nX=@Rect(1 2 3 4)\n")
                                        << marker;
    // A line break inside quotes does not end the value. The list runs on into the next line,
    // where its second element starts with the marker; reading line by line would miss that.
    QTest::addRow("after a quoted line break") << QByteArray("[General]\nSMSD=\"a\nb\",@Rect(1 2 3 4)\n")
                                               << marker;
    QTest::addRow("lone @") << QByteArray("[General]\nBTCF=@\n") << marker;
    QTest::addRow("oversized") << oversizedProfile() << int(CProfileFileCheck::FILE_TOO_LARGE);
}

// The controller resting in the ready state of a type-4 tracker, with
// nothing behind it: profile loads and saves touch no link.
struct SReadyController
{
    // The GUI is declared before the controller that holds a pointer to it, so it is destroyed
    // after it.
    CRecordingGui gui;
    QBrennixConfig config;

    explicit SReadyController(const QMap<QString, QString> &values)
    {
        // The two are linked both ways before init runs. The hardware type is chosen before the
        // ready state is entered.
        gui.controller = &config;
        gui.echoCommandValues = true;
        config.setGui(&gui);
        config.init();
        SHwVersion hw;
        hw.hwType = 4;
        config.targetCommands.selectHardware(hw);
        config.setState(config.stateReadyWork);
        // Set after init and the state change, so the tests start from exactly these values.
        config.deviceValues = values;
        // Forgets the calls made during setup; what the tests find later comes from their own
        // loads and saves.
        gui.calls.clear();
    }
};

// Picked for what is hard to store: a leading "@", "@" inside a value, text outside ASCII, a
// trailing empty field and a value of commas alone. The keys belong to the type-4 command table.
// Being a map, it is walked in key order, which the expected lists in the tests rely on.
const QMap<QString, QString> kDeviceValues{
    {"BTCF", "1"},
    {"S485", "@text"},
    {"SGDT", QString::fromUtf8("@интернет,user@host,")},
    {"SMTD", "1,60,60,600,300,10,15,75,1000,0,0"},
    {"TSID", ",,,"},
};

} // namespace

class tst_CProfileSettings : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir;

    // The counter gives each file a name of its own, so no row meets the file of an earlier one.
    // Returns an empty name if the file can't be opened.
    QString writeFile(const QByteArray &bytes)
    {
        static int n = 0;
        const QString name = dir.filePath(QStringLiteral("p%1.brennix").arg(++n));
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        file.write(bytes);
        return name;
    }

private slots:
    void factoryProfilesHoldTheModelsValues_data()
    {
        QTest::addColumn<int>("type");
        QTest::addRow("type 3") << 3;
        QTest::addRow("type 4") << 4;
    }

    void factoryProfilesHoldTheModelsValues()
    {
        QFETCH(int, type);

        CProfileSettings profile(factoryFile(type));
        QCOMPARE(profile.status(), QSettings::NoError);
        const QStringList keys = profile.childKeys();
        const QMap<QString, QString> expected = factoryValues(type);
        // The keys of a map come out sorted, so this compares the order of childKeys as well as
        // its content.
        QCOMPARE(keys, expected.keys());
        // The address is read from the first field of SMSD and then put in place of "SERVER" in
        // the expected values. SASD must therefore carry the same address as SMSD.
        const QString server = profile.text(QStringLiteral("SMSD")).section(QLatin1Char(','), 0, 0);
        // A documentation address: no real host is built in.
        QVERIFY2(server.startsWith(QLatin1String("192.0.2.")) || server.startsWith(QLatin1String("203.0.113.")),
                 qPrintable(server));
        for (const QString &key : keys) {
            QString value = expected.value(key);
            value.replace(QLatin1String("SERVER"), server);
            QCOMPARE(profile.text(key), value);
        }
        QVERIFY(profile.childGroups().isEmpty());
        QCOMPARE(CProfileFileCheck::checkFile(factoryFile(type)), CProfileFileCheck::FILE_OK);
    }

    void factoryProfilesCoverTheirModel()
    {
        const QStringList type3 = CProfileSettings(factoryFile(3)).childKeys();
        // Starts from the commands of the type-3 table and strikes out those with a factory value.
        // 28 commands less 25 keys leave the three named below.
        QStringList missing = CTargetCommandList::modelTable(3).keys();
        for (const QString &key : type3)
            missing.removeAll(key);
        QCOMPARE(missing, QStringList({"CAUD", "ENGC", "SDCF"}));
        // For type 4 the 24 keys and the 24 commands must match exactly.
        QCOMPARE(CProfileSettings(factoryFile(4)).childKeys(), CTargetCommandList::modelTable(4).keys());
        // Type 5 has a command table but no factory profile.
        QVERIFY(!QFile::exists(factoryFile(5)));
    }

    void factoryProfilesAreWindowsText_data()
    {
        QTest::addColumn<int>("type");
        QTest::addRow("type 3") << 3;
        QTest::addRow("type 4") << 4;
    }

    void factoryProfilesAreWindowsText()
    {
        QFETCH(int, type);
        QFile file(factoryFile(type));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("[General]\r\n"));
        // Equal counts mean that each line feed has a carriage return in front of it.
        QCOMPARE(bytes.count("\r\n"), bytes.count('\n'));
        // One line per key plus the section header, with no blank lines: 26 line breaks for type 3
        // and 25 for type 4.
        QCOMPARE(bytes.count('\n'), CProfileSettings(factoryFile(type)).childKeys().size() + 1);
        // Quoted when they hold a comma, bare otherwise.
        QVERIFY(bytes.contains("\r\nBPWR=\"3,6,12,1,3\"\r\n"));
        QVERIFY(bytes.contains("\r\nBTCF=0\r\n"));
        QVERIFY(bytes.contains("\r\nS485=LLS\r\n"));
    }

    void valuesReadAsOneText_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("text");

        QTest::addRow("quoted") << QByteArray("BPWR=\"3,6,12,1,3\"") << "3,6,12,1,3";
        QTest::addRow("unquoted commas") << QByteArray("BPWR=3,6,12,1,3") << "3,6,12,1,3";
        // Without quotes QSettings splits at the commas and returns a list, here "OFF", an empty
        // string and "INP1". text has to join it again without losing the empty field.
        QTest::addRow("unquoted empty fields") << QByteArray("CALM=OFF,,INP1") << "OFF,,INP1";
        QTest::addRow("unquoted trailing comma") << QByteArray("SPWR=12,0,") << "12,0,";
        QTest::addRow("bare") << QByteArray("S485=LLS") << "LLS";
        QTest::addRow("nothing after the sign") << QByteArray("BTCF=") << "";
        QTest::addRow("only commas, quoted") << QByteArray("TSID=\",,,\"") << ",,,";
        QTest::addRow("quoted CR LF") << QByteArray("SMSD=\"a\\r\\nb,1\"") << "a\r\nb,1";
        // Outside ASCII, the form QSettings writes without a codec.
        QTest::addRow("escaped Cyrillic") << QByteArray("SGDT=\"\\x438\\x43d,,\"") << QString::fromUtf8("ин,,");
    }

    void valuesReadAsOneText()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, text);

        const QString name = writeFile("[General]\r\n" + line + "\r\n");
        CProfileSettings profile(name);
        // The key is what stands before the first "=", so a row gives only the line and the
        // expected text.
        const QString key = QString::fromLatin1(line.left(line.indexOf('=')));
        QCOMPARE(profile.childKeys(), QStringList{key});
        QCOMPARE(profile.text(key), text);
    }

    void refusedBeforeQtReadsThem_data()
    {
        addRefusedFiles();
    }

    // Were the check to let one through, readsCleanly would end the test
    // inside QSettings.
    void refusedBeforeQtReadsThem()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, result);

        // The bytes are checked in memory first and then from a file, and both ways must give the
        // same result.
        QCOMPARE(int(CProfileFileCheck::checkBytes(bytes)), result);
        const QString name = writeFile(bytes);
        QCOMPARE(int(CProfileFileCheck::checkFile(name)), result);
        QVERIFY(!CProfileSettings(name).readsCleanly());
    }

    // What the check lets through, QSettings reads as texts.
    void acceptedFilesReadAsText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");

        // A doubled "@" is the INI form of a text that starts with one; reading removes the first.
        QTest::addRow("@@ is a text starting with @") << QByteArray("[General]\nS485=@@text\n") << "S485"
                                                       << "@text";
        QTest::addRow("@@ in a quoted list") << QByteArray("[General]\nSGDT=\"@@apn,user,\"\n") << "SGDT"
                                             << "@apn,user,";
        QTest::addRow("@ inside a value") << QByteArray("[General]\nSGDT=\"internet,user@host,\"\n")
                                          << "SGDT" << "internet,user@host,";
        // Inside quotes a comma does not start a new element, so this "@" is in the middle of one
        // text. The same characters after an unquoted comma are refused in addRefusedFiles.
        QTest::addRow("@ after a quoted comma") << QByteArray("[General]\nSGDT=\"a,@Rect(1 2 3 4)\"\n")
                                                << "SGDT" << "a,@Rect(1 2 3 4)";
        // Unescaped, the value starts with "@@" and so reads as a text with one "@". The check has
        // to judge the unescaped characters: the raw bytes show a single "@" before the backslash.
        QTest::addRow("escaped @ after @") << QByteArray("[General]\nS485=@\\x40Rect(1 2 3 4)\n") << "S485"
                                           << "@Rect(1 2 3 4)";
        QTest::addRow("marker in a comment") << QByteArray("[General]\n;X=@Rect(1 2 3 4)\nBTCF=1\n")
                                             << "BTCF" << "1";
        // A ";" outside quotes turns the rest of the line into a comment, so X is neither a value
        // nor a key.
        QTest::addRow("marker after a line-ending ;")
            << QByteArray("[General]\nBTCF=1;X=@Rect(1 2 3 4)\n") << "BTCF" << "1";
        // "[General]" and its line feed take 10 bytes, "S485=" 5 and the last line feed 1,
        // together 16. The file is thus exactly kMaxBytes long, which is still allowed.
        QTest::addRow("as large as allowed")
            << "[General]\nS485=" + QByteArray(CProfileFileCheck::kMaxBytes - 16, 'L') + '\n' << "S485"
            << QString(CProfileFileCheck::kMaxBytes - 16, QLatin1Char('L'));
    }

    void acceptedFilesReadAsText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, key);
        QFETCH(QString, text);

        QCOMPARE(CProfileFileCheck::checkBytes(bytes), CProfileFileCheck::FILE_OK);
        CProfileSettings profile(writeFile(bytes));
        QVERIFY(profile.readsCleanly());
        QCOMPARE(profile.childKeys(), QStringList{key});
        const QVariant value = profile.value(key);
        // Texts come back as a string, or as a string list when unquoted commas split them.
        // Another type would mean that QSettings had decoded a marker.
        QVERIFY2(value.type() == QVariant::String || value.type() == QVariant::StringList, value.typeName());
        QCOMPARE(profile.text(key), text);
    }

    void refusedFileLoadsNothingAndIsSavedOver_data()
    {
        addRefusedFiles();
    }

    void refusedFileLoadsNothingAndIsSavedOver()
    {
        QFETCH(QByteArray, bytes);

        SReadyController ready(kDeviceValues);
        const QString name = writeFile(bytes);
        {
            // The capture ends with this block, so the messages compared are those of the load and
            // not of the save below. The two blanks before the quoted name are part of the
            // expected text.
            CLogCapture log(QByteArrayList{});
            ready.config.loadProfile(name);
            QCOMPARE(log.lines(), QStringList{QStringLiteral("Profile is damaged, nothing is loaded:  \"%1\"")
                                                  .arg(name)});
        }
        // A refused load must leave no trace in three places: the GUI gets no values, no edit is
        // queued and the device values stay as they were.
        QVERIFY(ready.gui.callsStartingWith(QStringLiteral("setCommandValues")).isEmpty());
        QVERIFY(ready.config.changedSettings.values().isEmpty());
        QCOMPARE(ready.config.deviceValues, kDeviceValues);

        // Saved over as a file that is not a profile: replaced whole.
        ready.config.saveProfile(name);
        QCOMPARE(CProfileFileCheck::checkFile(name), CProfileFileCheck::FILE_OK);
        CProfileSettings written(name);
        QVERIFY(written.readsCleanly());
        QCOMPARE(written.childKeys(), kDeviceValues.keys());
        // One refused file has an [Other] section; it would show up here if the save had merged
        // into the old content.
        QVERIFY(written.childGroups().isEmpty());
    }

    // Values that start with "@" or hold one, commas and text outside ASCII
    // come back from a saved profile as they went in.
    void savedProfileLoadsBackWhole()
    {
        const QString name = dir.filePath(QStringLiteral("round.brennix"));
        {
            // The first controller is gone before the file is checked and loaded by the second.
            SReadyController first(kDeviceValues);
            first.config.saveProfile(name);
        }
        QCOMPARE(CProfileFileCheck::checkFile(name), CProfileFileCheck::FILE_OK);

        // Starts without device values, so whatever it holds after the load came from the file.
        SReadyController second({});
        second.config.loadProfile(name);
        QStringList expected;
        // The GUI receives the parameters split into fields, shown here joined with "|": the three
        // commas of TSID are four empty fields and give "[|||]".
        for (auto value = kDeviceValues.cbegin(); value != kDeviceValues.cend(); ++value)
            expected << QStringLiteral("setCommandValues %1 [%2]").arg(value.key(), value.value().split(',').join('|'));
        QCOMPARE(second.gui.callsStartingWith(QStringLiteral("setCommandValues")), expected);
        QCOMPARE(second.config.deviceValues, kDeviceValues);
    }

    void writtenValuesAreQuotedOnlyWhenTheyHoldACommaAndReadBack()
    {
        const QString name = dir.filePath(QStringLiteral("written.brennix"));
        const QMap<QString, QString> values{{"SMTD", "1,60,60,600,300,10,15,75,1000,0,0"},
                                            {"S485", "LLS"},
                                            {"TSID", ",,,"},
                                            {"BTCF", ""},
                                            {"SGDT", QString::fromUtf8("интернет,,")}};
        {
            // QSettings writes its pending values at the latest when it is destroyed. The block
            // forces that before the file is read as raw bytes.
            CProfileSettings profile(name);
            for (auto value = values.cbegin(); value != values.cend(); ++value)
                profile.setValue(value.key(), value.value());
        }
        QFile file(name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The line end is left out of this check, because QSettings writes the one of the
        // platform.
        QVERIFY(bytes.startsWith("[General]"));
        QVERIFY(bytes.contains("SMTD=\"1,60,60,600,300,10,15,75,1000,0,0\""));
        QVERIFY(bytes.contains("S485=LLS"));

        CProfileSettings profile(name);
        QCOMPARE(profile.childKeys(), values.keys());
        for (auto value = values.cbegin(); value != values.cend(); ++value)
            QCOMPARE(profile.text(value.key()), value.value());
    }

    void writeLeavesExactlyTheValues_data()
    {
        QTest::addColumn<QByteArray>("before");   // null: no file there
        QTest::addColumn<bool>("belowAPlainFile");
        QTest::addColumn<bool>("written");

        // 151 is odd, so the 256 steps reach each byte value exactly once in a scattered order: 7,
        // 158, 53 and so on. Zeros, line breaks and "@" are therefore all among them, and each run
        // gets the same bytes.
        QByteArray binary;
        for (int i = 0; i < 256; ++i)
            binary.append(char((i * 151 + 7) & 0xFF));
        QTest::addRow("no file yet") << QByteArray() << false << true;
        // Holds an extra key, an old value for SMTD and a second section. None of them may outlive
        // the write.
        QTest::addRow("an older profile") << QByteArray("[General]\nZZZZ=1\nSMTD=old\n[Other]\nX=1\n") << false
                                          << true;
        QTest::addRow("text that is no profile") << QByteArray("just some text\nwithout keys\n") << false << true;
        QTest::addRow("binary file") << binary << false << true;
        QTest::addRow("below a plain file") << QByteArray() << true << false;
    }

    void writeLeavesExactlyTheValues()
    {
        QFETCH(QByteArray, before);
        QFETCH(bool, belowAPlainFile);
        QFETCH(bool, written);

        // The row's name goes into the file name, so the rows do not meet each other's files.
        QString name = dir.filePath(QStringLiteral("write-%1.brennix").arg(QTest::currentDataTag()));
        if (belowAPlainFile) {
            QFile plain(name);
            QVERIFY(plain.open(QIODevice::WriteOnly));
            // Uses the plain file as if it were a folder. Nothing can be created below it, so the
            // write has to report failure.
            name += QStringLiteral("/p.brennix");
        } else if (!before.isNull()) {
            // Only a null array means that there is no file; an empty one that is not null would
            // create an empty file.
            QFile file(name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(before);
        }
        const QMap<QString, QString> values{{"SMTD", "1,60,60"}, {"BTCF", ""}, {"S485", "LLS"}};

        QCOMPARE(CProfileSettings::write(name, values), written);
        if (!written) {
            QVERIFY(!QFile::exists(name));
            return;
        }
        CProfileSettings profile(name);
        QVERIFY(profile.readsCleanly());
        QVERIFY(profile.childGroups().isEmpty());
        QCOMPARE(profile.childKeys(), values.keys());
        for (auto value = values.cbegin(); value != values.cend(); ++value)
            QCOMPARE(profile.text(value.key()), value.value());
    }
};

QTEST_GUILESS_MAIN(tst_CProfileSettings)
#include "tst_CProfileSettings.moc"
