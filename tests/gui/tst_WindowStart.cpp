#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The real program started headless: its root is a window of the fixed
// size, shown, and what it draws changes with the connected model.
class tst_WindowStart : public QObject
{
    Q_OBJECT

private:
    struct SRun
    {
        int exitCode = -1;
        QString out;
        QString log;
    };

    SRun start(const QTemporaryDir &home, const QByteArray &scenario, const QString &grab)
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
        env.insert(QStringLiteral("PROBE_SCENARIO"), QString::fromLatin1(scenario));
        env.insert(QStringLiteral("PROBE_GRAB"), grab);
        env.remove(QStringLiteral("QDEBUG"));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(home.path());
        process.start(QStringLiteral(WINDOW_PROBE), QStringList());
        SRun run;
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            return run;
        }
        run.exitCode = process.exitCode();
        run.out = QString::fromUtf8(process.readAllStandardOutput());
        QFile log(home.filePath(QStringLiteral("QuorvilenConfig.log")));
        if (log.open(QIODevice::ReadOnly))
            run.log = QString::fromUtf8(log.readAll());
        return run;
    }

    // Share of the pixels in a rectangle that are lighter than the dark
    // background: text and icons.
    static double lightShare(const QImage &image, const QRect &area)
    {
        int light = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (qGray(image.pixel(x, y)) > 90)
                    ++light;
            }
        }
        return double(light) / (area.width() * area.height());
    }

private slots:
    void startsWithItsWindowAndNoWarning()
    {
        QTemporaryDir home;
        const SRun run = start(home, QByteArray(), QString());
        QCOMPARE(run.exitCode, 0);
        const QStringList lines = run.out.split(QLatin1Char('\n'));
        QVERIFY2(lines.contains(QStringLiteral("window=1")), qPrintable(run.out));
        QVERIFY(lines.contains(QStringLiteral("visible=1")));
        QVERIFY(lines.contains(QStringLiteral("size=680x720")));
        QVERIFY2(!run.log.contains(QLatin1String("[WRN]")), qPrintable(run.log));
        QVERIFY2(!run.log.contains(QLatin1String("[CRI]")), qPrintable(run.log));
    }

    void drawsTheConnectedModel_data()
    {
        QTest::addColumn<QByteArray>("scenario");
        QTest::addColumn<bool>("firstEntryDrawn");
        QTest::addColumn<bool>("lastEntryDrawn");
        QTest::addColumn<bool>("progressBar");

        // Without a tracker the controller waits for the link: no model area,
        // the indicator running.
        QTest::addRow("no tracker yet") << QByteArray() << false << false << true;
        QTest::addRow("type 3") << QByteArray("connected3") << true << true << false;
        QTest::addRow("type 5, loading") << QByteArray("loading5") << true << false << true;
    }

    void drawsTheConnectedModel()
    {
        QFETCH(QByteArray, scenario);
        QFETCH(bool, firstEntryDrawn);
        QFETCH(bool, lastEntryDrawn);
        QFETCH(bool, progressBar);

        QTemporaryDir home;
        const QString grab = home.filePath(QStringLiteral("window.png"));
        const SRun run = start(home, scenario, grab);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.contains(QLatin1String("grabbed=1")), qPrintable(run.out));
        const QImage image(grab);
        QCOMPARE(image.size(), QSize(680, 720));

        // The title bar always shows the logo and the device line.
        QVERIFY(lightShare(image, QRect(10, 5, 160, 30)) > 0.05);
        // Entry 13 of the menu ("Консоль") exists only for types 3 and 4.
        const QRect lastEntry(10, 43 + 5 + 12 * 32, 150, 32);
        QCOMPARE(lightShare(image, lastEntry) > 0.02, lastEntryDrawn);
        // The first entry is there whenever a model is.
        QCOMPARE(lightShare(image, QRect(10, 48, 150, 32)) > 0.02, firstEntryDrawn);
        // The progress bar runs right of the work-mode button while loading.
        const QRect bar(320, 696, 130, 12);
        QCOMPARE(lightShare(image, bar) > 0.02, progressBar);
    }
};

QTEST_GUILESS_MAIN(tst_WindowStart)
#include "tst_WindowStart.moc"
