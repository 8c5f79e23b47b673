/*
 * Starts a probe program as a child process and judges the startup from the traces it leaves: exit
 * code, standard output and error, log file, settings file and key file. Each test gets a fresh
 * temporary home, and the environment and working directory of the child point into it. A test may
 * first place an ini or log file there, then calls start, which waits for the child to end and
 * returns the results. Starts within one test share the home, so a later one finds the files of
 * the earlier one.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "app/CPasswordProtector.h"

namespace {

// What one start of the program left behind.
struct SRun
{
    // Set to -999 when the child did not finish, so a comparison with 0 also catches a hang or a
    // program that could not be started.
    int exitCode = 0;
    QProcess::ExitStatus exitStatus = QProcess::NormalExit;
    QString out;
    QString err;
    // Copied when the run ends, so it stays valid after another start has emptied the log file.
    QString log;
    QString iniFile;
    QString keyFile;

    // The ini helpers read the disk when they are called, not when the run ended, so use them
    // before another start or the next init changes the files.
    bool iniExists() const { return QFile::exists(iniFile); }
    QByteArray iniText() const
    {
        QFile file(iniFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QVariant ini(const QString &key) const { return QSettings(iniFile, QSettings::IniFormat).value(key); }
};

} // namespace

class tst_Startup : public QObject
{
    Q_OBJECT

private:
    // Owns the folder of the current test; assigning a new one in init deletes the previous folder
    // with its contents.
    std::unique_ptr<QTemporaryDir> m_home;

    // Must match the XDG_CONFIG_HOME value given to the child in start, otherwise prepared files
    // would not be found.
    QString configDir() const { return m_home->filePath(QStringLiteral(".config/Quorvilen")); }

    void writeIni(const QByteArray &content)
    {
        QVERIFY(QDir().mkpath(configDir()));
        QFile file(configDir() + QStringLiteral("/QuorvilenConfig.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    SRun start(const QStringList &args, const QString &program = QStringLiteral(STARTUP_PROBE),
               const QString &envNames = QString())
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_home->path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home->filePath(QStringLiteral(".config")));
        // A comma-separated list of variable names; for each the probe prints a line such as
        // env:A=B, or env:A unset.
        env.insert(QStringLiteral("PROBE_ENV"), envNames);
        // The variable switches debug lines on, so a value inherited from the developer's shell
        // would spoil the tests that expect none.
        env.remove(QStringLiteral("QDEBUG"));
        process.setProcessEnvironment(env);
        // The default log file name is relative, so the log lands in the temporary home, where it
        // is looked for below.
        process.setWorkingDirectory(m_home->path());
        process.start(program, args);
        SRun run;
        if (!process.waitForFinished(60000)) {
            process.kill();
            // Waits for the killed process to be gone, so that its exit status and remaining
            // output can be collected.
            process.waitForFinished();
            run.exitCode = -999;
        } else {
            run.exitCode = process.exitCode();
        }
        run.exitStatus = process.exitStatus();
        run.out = QString::fromUtf8(process.readAllStandardOutput());
        run.err = QString::fromUtf8(process.readAllStandardError());
        // Only the default log name is looked up; when the settings name another file, or no log
        // was made, run.log stays empty.
        QFile log(m_home->filePath(QStringLiteral("QuorvilenConfig.log")));
        if (log.open(QIODevice::ReadOnly))
            run.log = QString::fromUtf8(log.readAll());
        run.iniFile = configDir() + QStringLiteral("/QuorvilenConfig.ini");
        run.keyFile = configDir() + QStringLiteral("/QuorvilenConfig.key");
        return run;
    }

private slots:
    void init()
    {
        m_home = std::make_unique<QTemporaryDir>();
        QVERIFY(m_home->isValid());
    }

    void firstStartWritesEveryDefaultOnlyAtQuit()
    {
        const SRun run = start({});
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        QCOMPARE(run.exitCode, 0);
        // The probe prints 0 because the file does not exist yet just before quitting; that it
        // exists after the exit places the write in between.
        QVERIFY2(run.out.contains("settings-file-before-quit=0"), qPrintable(run.out));

        QVERIFY(run.iniExists());
        QSettings ini(run.iniFile, QSettings::IniFormat);
        QCOMPARE(ini.allKeys().size(), 7);
        QCOMPARE(ini.value("COMMON/LOG_FILE_NAME").toString(), QStringLiteral("QuorvilenConfig.log"));
        QCOMPARE(ini.value("COMMON/LANGUAGE").toString(), QStringLiteral("Russian"));
        QCOMPARE(ini.value("DEVICE/WORK_MODE").toInt(), 0);
        QCOMPARE(ini.value("DEVICE/DEVICE_ID").toInt(), 0);
        QCOMPARE(ini.value("CONFIG_SERVER/PORT").toInt(), 5455);
        QCOMPARE(ini.value("DEVICE/PASS").type(), QVariant::ByteArray);
        QString password;
        // Opened here with the key file the child left behind, which shows that the value and the
        // key on disk belong together.
        QVERIFY(CPasswordProtector(run.keyFile).unprotect(ini.value("DEVICE/PASS").toByteArray(), &password));
        QCOMPARE(password, QStringLiteral("5809"));

        // The default password is a secret like any other.
        QVERIFY(!run.iniText().contains("5809"));
        QVERIFY(!run.log.contains("5809"));
        QVERIFY(!run.err.contains("5809"));

        // The quotes are part of the expected text: QDebug puts them around a QString but not
        // around a plain literal, as the platform line below shows.
        QVERIFY2(run.log.contains("[INF] [@0] \"Start QuorvilenConfig. Version: 0.0.5.2\"\r\n"), qPrintable(run.log));
        QVERIFY(run.log.contains("[INF] [@0] Run under Win32 platform\r\n"));
        QVERIFY2(!run.log.contains("[DBG]"), qPrintable(run.log));
        // The settings are dumped before the log exists, to the default output.
        QVERIFY2(run.err.contains("Settings are read:"), qPrintable(run.err));
        QVERIFY(!run.log.contains("Settings are read:"));
    }

    void logTimeIsUtc()
    {
        // With a local offset of zero, a log written in local time would pass as well and the test
        // would prove nothing.
        QVERIFY2(QDateTime::currentDateTime().offsetFromUtc() != 0,
                 "local time must differ from UTC here (ctest sets TZ)");
        // The range is widened by 1 ms on either side, as both the clock and the stamp are cut to
        // whole milliseconds.
        const QDateTime before = QDateTime::currentDateTimeUtc().addMSecs(-1);
        const SRun run = start({});
        const QDateTime after = QDateTime::currentDateTimeUtc().addMSecs(1);
        QCOMPARE(run.exitCode, 0);

        const QString first = run.log.section(QStringLiteral("\r\n"), 0, 0);
        QVERIFY2(first.contains(QStringLiteral("Start QuorvilenConfig")), qPrintable(run.log));
        // Skips the opening bracket and takes 21 characters: 8 for the date, 1 blank and 12 for
        // the time with milliseconds.
        QDateTime stamp = QDateTime::fromString(first.mid(1, 21), QStringLiteral("dd.MM.yy hh:mm:ss.zzz"));
        QVERIFY2(stamp.isValid(), qPrintable(first));
        // Relabels the parsed clock reading as UTC without shifting it; a conversion would move it
        // by the local offset.
        stamp.setTimeSpec(Qt::UTC);
        stamp = stamp.addYears(100);   // two-digit years parse into the 1900s
        QVERIFY2(stamp >= before && stamp <= after, qPrintable(first));
    }

    void previousLogIsEmptied()
    {
        QFile old(m_home->filePath(QStringLiteral("QuorvilenConfig.log")));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("stale line of the last run\r\n");
        // Closing flushes the line to disk, so the child really finds an old log to empty.
        old.close();
        const SRun run = start({});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(!run.log.contains("stale line"));
        QVERIFY(run.log.startsWith("["));
    }

    void clearPasswordOfAnOldFileIsSealedAtQuit()
    {
        // CONFIG_SERVER is left out and PASS is in clear text, so this start has to read a file
        // that is both partial and unsealed.
        writeIni("[COMMON]\nLANGUAGE=Russian\n[DEVICE]\nWORK_MODE=1\nDEVICE_ID=950001\nPASS=4321\n");
        const SRun run = start({});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.ini("DEVICE/PASS").type(), QVariant::ByteArray);
        QVERIFY(!run.iniText().contains("4321"));
        QString password;
        QVERIFY(CPasswordProtector(run.keyFile).unprotect(run.ini("DEVICE/PASS").toByteArray(), &password));
        QCOMPARE(password, QStringLiteral("4321"));
        QCOMPARE(run.ini("DEVICE/DEVICE_ID").toInt(), 950001);
        QVERIFY(!run.log.contains("4321"));
        QVERIFY(!run.err.contains("4321"));
    }

    void envOption_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("names");
        QTest::addColumn<QStringList>("expected");

        // A name without an equals sign gets the value 1.
        QTest::addRow("name alone") << QStringList{"-e", "QDEBUG"} << "QDEBUG" << QStringList{"env:QDEBUG=1"};
        // Only the text between the first two equals signs counts: A=B=C sets A to B, and C is
        // dropped.
        QTest::addRow("second equals sign cuts") << QStringList{"-e", "A=B=C"} << "A" << QStringList{"env:A=B"};
        // An empty value still sets the variable, which the probe reports differently from an
        // unset one.
        QTest::addRow("empty value") << QStringList{"-e", "A="} << "A" << QStringList{"env:A="};
        QTest::addRow("long name, blank") << QStringList{"--env", "A=x"} << "A" << QStringList{"env:A=x"};
        QTest::addRow("long name, equals") << QStringList{"--env=A=y"} << "A" << QStringList{"env:A=y"};
        // Options apply from left to right, so A ends as 3 while B keeps its 2.
        QTest::addRow("repeated, in order") << QStringList{"-e", "A=1", "-e", "B=2", "-e", "A=3"} << "A,B"
                                            << QStringList{"env:A=3", "env:B=2"};
        // The unknown option is reported, yet the -e after it must still take effect.
        QTest::addRow("unknown option") << QStringList{"--bogus", "-e", "X=1"} << "X" << QStringList{"env:X=1"};
        QTest::addRow("no option") << QStringList{} << "A" << QStringList{"env:A unset"};
    }

    void envOption()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, names);
        QFETCH(QStringList, expected);

        const SRun run = start(args, QStringLiteral(STARTUP_PROBE), names);
        QCOMPARE(run.exitCode, 0);
        // Compares whole lines, because a search in the full text would accept env:A=B=C where
        // env:A=B is expected.
        for (const QString &line : expected)
            QVERIFY2(run.out.split('\n').contains(line), qPrintable(run.out));

        const bool unknown = args.contains("--bogus");
        // Works both ways: the warning must appear in the row with the unknown option and be
        // absent from the others.
        QCOMPARE(run.log.contains("[WRN] [@0] Error parse arguments:  \"Unknown option 'bogus'.\""), unknown);
    }

    void debugOptionTurnsDebugLinesOn()
    {
        const SRun quiet = start({});
        QVERIFY(!quiet.log.contains("[DBG]"));
        // This second start also reads the settings the first one wrote at quit; the added option
        // is what brings the debug lines.
        const SRun verbose = start({"-e", "QDEBUG"});
        QVERIFY2(verbose.log.contains("[DBG] [@0] Make signal slots\r\n"), qPrintable(verbose.log));
        QVERIFY(verbose.log.contains("[DBG] [@0] Current language:  \"Russian\"\r\n"));
    }

    void languageSelectsTheTranslation_data()
    {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QString>("expected");
        QTest::addRow("English") << QByteArray("English") << "translated=State";
        QTest::addRow("Russian") << QByteArray("Russian") << "translated=Состояние";
        // An unknown language does not stop the start; the text is the same as for Russian.
        QTest::addRow("unknown") << QByteArray("Klingon") << "translated=Состояние";
    }

    void languageSelectsTheTranslation()
    {
        QFETCH(QByteArray, language);
        QFETCH(QString, expected);
        writeIni("[COMMON]\nLANGUAGE=" + language + "\n");
        const SRun run = start({});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.contains(expected), qPrintable(run.out));
    }

    void logThatCannotBeOpenedStopsTheStart()
    {
        // The folder does not exist, so the log file cannot be created in it.
        writeIni("[COMMON]\nLOG_FILE_NAME=no-such-folder/x.log\n");
        const SRun run = start({});
        // Needed beside the exit code: a child killed after the timeout has a non-zero code too,
        // namely -999, but does not count as a normal exit.
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        QVERIFY(run.exitCode != 0);
        QVERIFY2(run.err.contains("Cannot open file!"), qPrintable(run.err));
        QVERIFY(!run.out.contains("settings-file-before-quit"));
        // The file still holds only what the test wrote, so the defaults were not saved on this
        // way out.
        QVERIFY(!run.iniText().contains("PASS"));
    }

    void failedSetupEndsWithoutWritingSettings()
    {
        const SRun run = start({}, QStringLiteral(STARTUP_PROBE_BROKEN_WINDOW));
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        // The -108 in the log is not the exit code: Unix passes on only the low 8 bits, which
        // would turn it into 148.
        QCOMPARE(run.exitCode, 255);
        QVERIFY2(run.log.contains("[CRI] [@0] Error QML: "), qPrintable(run.log));
        QVERIFY(run.log.contains("[CRI] [@0] Error setup application: -108\r\n"));
        QVERIFY(!run.out.contains("settings-file-before-quit"));
        // No file was prepared here, so its absence shows that the failed start wrote no settings.
        QVERIFY(!run.iniExists());
    }
};

QTEST_GUILESS_MAIN(tst_Startup)
#include "tst_Startup.moc"
