/*
 * Checks how the application settings are loaded, given defaults and written back, above all how
 * the password is sealed in the ini file. The paths learned from one settings object at the start
 * are reused by the later tests, and the settings folder is removed before each of them. A test
 * typically prepares a file or fills a settings object, lets that object go out of scope, and then
 * looks at the result through a plain QSettings or a second settings object. Warnings are
 * collected in a global list while a capturing message handler is installed.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

#include "app/CPasswordProtector.h"
#include "app/QSettingsApp.h"

namespace {

// Filled by captureMessage and emptied by init, so a count taken in a test covers that test alone.
QStringList g_messages;

// Qt takes a plain function pointer as message handler, so the text has to go to a global instead
// of a member of the test class.
void captureMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    g_messages << message;
}

// Every call builds a new object under the same two names, which is how the tests imitate a
// restart of the program.
std::unique_ptr<QSettingsApp> makeSettings()
{
    return std::make_unique<QSettingsApp>(QStringLiteral("Quorvilen"), QStringLiteral("QuorvilenConfig"));
}

} // namespace

class tst_QSettingsApp : public QObject
{
    Q_OBJECT

private:
    QString m_iniFile;
    QString m_keyFile;

    // Replaces the whole file, so keys left out of content are really absent when the settings are
    // next read.
    void writeIni(const QByteArray &content)
    {
        // init has removed the folder, and QFile does not create missing folders when it opens a
        // file for writing.
        QDir().mkpath(QFileInfo(m_iniFile).absolutePath());
        QFile file(m_iniFile);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

    // A file that is missing or cannot be opened gives an empty array, the same result as an empty
    // file.
    QByteArray readIni() const
    {
        QFile file(m_iniFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Goes past the settings class, so the stored type can be seen: a sealed password comes back
    // as QVariant::ByteArray, while clear text such as PASS=1234 comes back as a string.
    QVariant rawValue(const QString &key) const
    {
        return QSettings(m_iniFile, QSettings::IniFormat).value(key);
    }

private slots:
    void initTestCase()
    {
        // This object is needed only for its two paths and is gone before the first test runs.
        const auto settings = makeSettings();
        m_iniFile = settings->fileName();
        m_keyFile = settings->keyFileName();
        // The test runner gives every test its own configuration folder.
        QVERIFY2(m_iniFile.startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")), qPrintable(m_iniFile));
        QCOMPARE(QFileInfo(m_iniFile).fileName(), QStringLiteral("QuorvilenConfig.ini"));
        QCOMPARE(QFileInfo(m_iniFile).dir().dirName(), QStringLiteral("Quorvilen"));
    }

    // Runs before every test and every data row. Removing the whole folder also clears a folder
    // that a test put in the place of a file.
    void init()
    {
        QDir(QFileInfo(m_iniFile).absolutePath()).removeRecursively();
        g_messages.clear();
    }

    void firstStartTakesDefaultsAndWritesNothing()
    {
        {
            const auto settings = makeSettings();
            QCOMPARE(settings->logFileName, QStringLiteral("QuorvilenConfig.log"));
            QCOMPARE(settings->language, QStringLiteral("Russian"));
            QCOMPARE(settings->device.workMode, 0);
            QCOMPARE(settings->device.deviceId, 0);
            QCOMPARE(settings->device.password, QStringLiteral("5809"));
            QCOMPARE(settings->server.host, QString());
            QCOMPARE(settings->server.port, 5455);
        }
        // Checked after the object is destroyed, so a write made on destruction would be noticed
        // too.
        QVERIFY(!QFile::exists(m_iniFile));
        QVERIFY(!QFile::exists(m_keyFile));
    }

    void writeStoresEverySettingWithThePasswordSealed()
    {
        {
            const auto settings = makeSettings();
            settings->logFileName = QStringLiteral("logs/tool.log");
            settings->language = QStringLiteral("English");
            settings->device = {1, 950000, QStringLiteral("pw-7431")};
            settings->server = {QStringLiteral("relay.example"), 6000};
            settings->writeSettings();
        }

        const QByteArray ini = readIni();
        QVERIFY(!ini.contains("pw-7431"));
        QSettings raw(m_iniFile, QSettings::IniFormat);
        // Two COMMON keys, three DEVICE keys and two CONFIG_SERVER keys make seven; a setting
        // added to the class changes this number here and in the partial file test.
        QCOMPARE(raw.allKeys().size(), 7);
        QCOMPARE(raw.value("COMMON/LOG_FILE_NAME").toString(), QStringLiteral("logs/tool.log"));
        QCOMPARE(raw.value("COMMON/LANGUAGE").toString(), QStringLiteral("English"));
        QCOMPARE(raw.value("DEVICE/WORK_MODE").toInt(), 1);
        QCOMPARE(raw.value("DEVICE/DEVICE_ID").toInt(), 950000);
        QCOMPARE(raw.value("DEVICE/PASS").type(), QVariant::ByteArray);
        QCOMPARE(raw.value("CONFIG_SERVER/HOST").toString(), QStringLiteral("relay.example"));
        QCOMPARE(raw.value("CONFIG_SERVER/PORT").toInt(), 6000);

        // On Unix, Qt reports the rights of the owner and those of the current user separately, so
        // both pairs appear for a file this user owns. No group or other flag may be set, which
        // corresponds to mode 0600.
        QCOMPARE(QFileInfo(m_keyFile).permissions(),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);

        // A second object has only the files to go by, so a matching password shows that the
        // stored value can be opened again with the stored key.
        const auto reread = makeSettings();
        QCOMPARE(reread->device.password, QStringLiteral("pw-7431"));
        QCOMPARE(reread->server.host, QStringLiteral("relay.example"));
    }

    // The sealed form of an empty password is only the seal's own overhead:
    // it must open to the empty password, not to the default.
    void sealedPasswordSurvivesARestart_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addRow("empty") << QString();
        QTest::addRow("one character") << "7";
        QTest::addRow("outside ASCII") << QString::fromUtf8("пароль-1");
    }

    void sealedPasswordSurvivesARestart()
    {
        QFETCH(QString, password);
        {
            const auto settings = makeSettings();
            settings->device.password = password;
            settings->writeSettings();
        }
        QCOMPARE(rawValue("DEVICE/PASS").type(), QVariant::ByteArray);
        QCOMPARE(makeSettings()->device.password, password);
    }

    void clearTextPasswordIsReadAndSealedAtNextWrite()
    {
        // Without an @ByteArray marker the value is read as plain text, the form of a password
        // that was never sealed.
        writeIni("[DEVICE]\nPASS=1234\n");
        {
            const auto settings = makeSettings();
            QCOMPARE(settings->device.password, QStringLiteral("1234"));
            settings->writeSettings();
        }
        QCOMPARE(rawValue("DEVICE/PASS").type(), QVariant::ByteArray);
        QVERIFY(!readIni().contains("1234"));
        QCOMPARE(makeSettings()->device.password, QStringLiteral("1234"));
    }

    void clearTextThatLooksSealedStaysClear()
    {
        // Qt escapes a leading "@" of a text, so such a password is still
        // told apart from a sealed value.
        {
            const auto settings = makeSettings();
            settings->device.password = QStringLiteral("@ByteArray(x)");
            settings->writeSettings();
        }
        QCOMPARE(makeSettings()->device.password, QStringLiteral("@ByteArray(x)"));
    }

    void undecodablePasswordFallsBackToDefault_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addRow("key file lost") << "remove-key";
        QTest::addRow("another user's key") << "replace-key";
        QTest::addRow("truncated key file") << "truncate-key";
        QTest::addRow("damaged value") << "damage-value";
        QTest::addRow("foreign byte array") << "foreign-value";
    }

    void undecodablePasswordFallsBackToDefault()
    {
        // The damage is done between two settings objects: the first seals a known password, the
        // second has to cope with what is left.
        QFETCH(QString, damage);
        {
            const auto settings = makeSettings();
            settings->device.password = QStringLiteral("secret-77");
            settings->writeSettings();
        }
        if (damage == "remove-key") {
            QVERIFY(QFile::remove(m_keyFile));
        } else if (damage == "replace-key" || damage == "truncate-key") {
            QFile key(m_keyFile);
            QVERIFY(key.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // 32 bytes replace the key with different content, while 5 bytes leave a file that is
            // too short; both must lead to the default password.
            key.write(QByteArray(damage == "replace-key" ? 32 : 5, 'k'));
        } else {
            // Changes made through raw reach the file at the latest when it is destroyed at the
            // end of this block, before the settings are read again.
            QSettings raw(m_iniFile, QSettings::IniFormat);
            QByteArray sealed = raw.value("DEVICE/PASS").toByteArray();
            // The middle byte becomes 'A', or 'B' if it was 'A' already, so the value is sure to
            // differ. The other branch stores clear text as a byte array, which must not be
            // accepted as a password just because it is readable.
            if (damage == "damage-value")
                sealed[sealed.size() / 2] = sealed[sealed.size() / 2] == 'A' ? 'B' : 'A';
            else
                sealed = "secret-77";
            raw.setValue("DEVICE/PASS", sealed);
        }

        // Installed only around the construction, so the single message expected below comes from
        // reading the settings.
        qInstallMessageHandler(captureMessage);
        const auto settings = makeSettings();
        qInstallMessageHandler(nullptr);

        QCOMPARE(settings->device.password, QStringLiteral("5809"));
        QCOMPARE(g_messages.size(), 1);
        QVERIFY(g_messages.first().contains("cannot be decoded"));
        QVERIFY(!g_messages.first().contains("secret-77"));
    }

    void textInIntegerKeysReadsAsZero()
    {
        // A key that is present but not a number gives 0 and not the default: PORT=x reads as 0
        // instead of 5455, and 12ab as 0 instead of 12.
        writeIni("[DEVICE]\nWORK_MODE=usb\nDEVICE_ID=12ab\n[CONFIG_SERVER]\nPORT=x\n");
        const auto settings = makeSettings();
        QCOMPARE(settings->device.workMode, 0);
        QCOMPARE(settings->device.deviceId, 0);
        QCOMPARE(settings->server.port, 0);
    }

    void partialFileKeepsDefaultsAndWriteAddsTheRest()
    {
        // One key goes in and seven come out: the six others are filled from the defaults when the
        // settings are written.
        writeIni("[CONFIG_SERVER]\nHOST=203.0.113.5\n");
        {
            const auto settings = makeSettings();
            QCOMPARE(settings->server.host, QStringLiteral("203.0.113.5"));
            QCOMPARE(settings->server.port, 5455);
            QCOMPARE(settings->language, QStringLiteral("Russian"));
            settings->writeSettings();
        }
        QSettings raw(m_iniFile, QSettings::IniFormat);
        QCOMPARE(raw.allKeys().size(), 7);
        QCOMPARE(raw.value("CONFIG_SERVER/PORT").toInt(), 5455);
        QCOMPARE(raw.value("CONFIG_SERVER/HOST").toString(), QStringLiteral("203.0.113.5"));
    }

    void keyCannotBeMadeLeavesNoPasswordBehind()
    {
        // A folder where the key file should be makes the key impossible to
        // write: the password must then be dropped, never stored in clear.
        QVERIFY(QDir().mkpath(m_keyFile));
        {
            const auto settings = makeSettings();
            settings->device.password = QStringLiteral("no-key-9");
            qInstallMessageHandler(captureMessage);
            settings->writeSettings();
            // Forces the pending values out while messages are still being captured, and before
            // the file is inspected.
            settings->sync();
            qInstallMessageHandler(nullptr);
        }
        QVERIFY(!readIni().contains("no-key-9"));
        QVERIFY(!QSettings(m_iniFile, QSettings::IniFormat).contains("DEVICE/PASS"));
        QVERIFY(!g_messages.filter("cannot be protected").isEmpty());
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included
// afterwards because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(tst_QSettingsApp)
#include "tst_QSettingsApp.moc"
