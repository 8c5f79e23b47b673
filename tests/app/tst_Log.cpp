/*
 * Sends messages to the log's handler, directly or through qWarning(), and checks the bytes that
 * reach a temporary file. initTestCase() starts the log once for the whole run, and newOutput()
 * returns what was added since its previous call. init() drains leftovers and unsets QDEBUG before
 * each test and data row, so that one case does not affect the next.
 */
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <vector>

#include "app/Log.h"

namespace {

// The brackets enclose 21 characters, a width timeIsUtc() relies on when it cuts the time out.
const QString kStamp = QStringLiteral(R"(\[\d\d\.\d\d\.\d\d \d\d:\d\d:\d\d\.\d\d\d\])");

} // namespace

class tst_Log : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_logFile;
    qint64 m_mark = 0;

    // The bytes the log received since the last call.
    QByteArray newOutput()
    {
        QFile file(m_logFile);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // Reading consumes the output: a second call returns only later bytes, so tests keep the
        // result in a variable.
        file.seek(m_mark);
        const QByteArray bytes = file.readAll();
        m_mark += bytes.size();
        return bytes;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_logFile = m_dir.filePath(QStringLiteral("tool.log"));
        QFile old(m_logFile);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("a previous run's line\r\n");
        old.close();

        initLog(LOG_TO_FILE | LOG_UTC_TIME, m_logFile);
        // m_mark is still 0 here, so the earlier run's line would show up if initLog() had
        // appended to the file.
        QCOMPARE(newOutput(), QByteArray());
    }

    void init()
    {
        qunsetenv("QDEBUG");
        newOutput();
    }

    void levelsAndTheDebugSwitch_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("qdebug");
        QTest::addColumn<QString>("expected");   // empty: nothing is written

        QTest::addRow("warning") << int(QtWarningMsg) << QByteArray() << "[WRN] [@0] hello";
        QTest::addRow("critical") << int(QtCriticalMsg) << QByteArray() << "[CRI] [@0] hello";
        QTest::addRow("info") << int(QtInfoMsg) << QByteArray() << "[INF] [@0] hello";
        QTest::addRow("debug, QDEBUG unset") << int(QtDebugMsg) << QByteArray() << QString();
        // QByteArray("") is empty but not null, so this row sets the variable to an empty string,
        // while QByteArray() leaves it unset.
        QTest::addRow("debug, QDEBUG empty") << int(QtDebugMsg) << QByteArray("") << QString();
        QTest::addRow("debug, QDEBUG=0") << int(QtDebugMsg) << QByteArray("0") << "[DBG] [@0] hello";
        // 17 is not a QtMsgType value, so this row reaches the fallback tag.
        QTest::addRow("unknown type") << 17 << QByteArray() << "[UNK] [@0] hello";
    }

    void levelsAndTheDebugSwitch()
    {
        QFETCH(int, type);
        QFETCH(QByteArray, qdebug);
        QFETCH(QString, expected);
        if (!qdebug.isNull())
            qputenv("QDEBUG", qdebug);

        logMessageHandler(QtMsgType(type), QMessageLogContext(), QStringLiteral("hello"));

        const QString out = QString::fromUtf8(newOutput());
        if (expected.isEmpty()) {
            QCOMPARE(out, QString());
            return;
        }
        // Anchored at both ends, so a second line of output or a missing carriage return fails the
        // match.
        const QRegularExpression line(QStringLiteral("^") + kStamp + QStringLiteral(" ")
                                      + QRegularExpression::escape(expected) + QStringLiteral("\r\n$"));
        QVERIFY2(line.match(out).hasMatch(), qPrintable(out));
    }

    void programMessagesCarryNoSourcePosition()
    {
        // Unlike a direct handler call, this passes through Qt, so it also needs the handler to be
        // installed. QDebug adds the spaces between the items and the quotes around the QString.
        qWarning() << "Port:" << QStringLiteral("ttyACM0") << 7;
        const QString out = QString::fromUtf8(newOutput());
        QVERIFY2(out.endsWith(QStringLiteral("[WRN] [@0] Port: \"ttyACM0\" 7\r\n")), qPrintable(out));
    }

    void sourceFileAndLine_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("expected");

        // Only the backslash path is cut to its last part; the URLs must come out whole, percent
        // signs included.
        QTest::addRow("windows path") << QByteArray("C:\\work\\link\\QComPortThread.cpp") << 42
                                      << "[QComPortThread.cpp@42]";
        QTest::addRow("qml url") << QByteArray("qrc:/QML/Gui/Qml/main.qml") << 7
                                 << "[qrc:/QML/Gui/Qml/main.qml@7]";
        QTest::addRow("escaped url") << QByteArray("file:///tmp/a%2Fb%1.qml") << 3
                                     << "[file:///tmp/a%2Fb%1.qml@3]";
    }

    void sourceFileAndLine()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, line);
        QFETCH(QString, expected);

        const QMessageLogContext context(file.constData(), line, "f", "default");
        // Building the line with chained QString::arg() calls could replace the %1 and %2 in the
        // text; they must come through untouched.
        logMessageHandler(QtWarningMsg, context, QStringLiteral("msg %1 %2"));

        const QString out = QString::fromUtf8(newOutput());
        QVERIFY2(out.contains(QStringLiteral(" [WRN] ") + expected + QStringLiteral(" msg %1 %2\r\n")),
                 qPrintable(out));
    }

    void messageTextIsKeptAsItIs()
    {
        // Passed through %s, because %1 and %2F in a format string would be read as conversions.
        // The line feed inside the text must stay bare; only the end of the message gets a
        // carriage return.
        qWarning("%s", "line one\nline two %1 %2F ÿ Связь");
        const QString out = QString::fromUtf8(newOutput());
        QVERIFY2(out.endsWith(QStringLiteral("[@0] line one\nline two %1 %2F ÿ Связь\r\n")), qPrintable(out));
    }

    void timeIsUtc()
    {
        QVERIFY2(QDateTime::currentDateTime().offsetFromUtc() != 0,
                 "local time must differ from UTC here (ctest sets TZ)");
        const QDateTime before = QDateTime::currentDateTimeUtc().addMSecs(-1);
        qWarning("tick");
        const QDateTime after = QDateTime::currentDateTimeUtc().addMSecs(1);
        const QString out = QString::fromUtf8(newOutput());
        QDateTime stamp = QDateTime::fromString(out.mid(1, 21), QStringLiteral("dd.MM.yy hh:mm:ss.zzz"));
        // Relabels the parsed digits as UTC without shifting them. Converting from local time
        // instead would let a local stamp pass.
        stamp.setTimeSpec(Qt::UTC);
        stamp = stamp.addYears(100);   // two-digit years parse into the 1900s
        QVERIFY2(stamp >= before && stamp <= after, qPrintable(out));
    }

    void concurrentWritersLoseNoLine()
    {
        // The pattern below takes a single digit for the writer, so this cannot go above 10.
        const int threads = 8;
        const int perThread = 2000;
        std::vector<QThread *> workers;
        for (int t = 0; t < threads; ++t) {
            workers.push_back(QThread::create([t] {
                for (int i = 0; i < perThread; ++i)
                    qWarning("writer %d line %d", t, i);
            }));
        }
        for (QThread *worker : workers)
            worker->start();
        for (QThread *worker : workers) {
            QVERIFY(worker->wait(30000));
            delete worker;
        }

        const QList<QByteArray> lines = newOutput().split('\n');
        QCOMPARE(lines.size(), threads * perThread + 1);   // the text ends with a line end
        QCOMPARE(lines.last(), QByteArray());
        const QRegularExpression shape(QStringLiteral("^") + kStamp
                                       + QStringLiteral(R"( \[WRN\] \[@0\] writer (\d) line (\d+)\r$)"));
        // One counter for each writer and line: 0 means a lost line, 2 a doubled one. Lines torn
        // by another writer already fail the pattern.
        std::vector<std::vector<int>> seen(threads, std::vector<int>(perThread, 0));
        for (int i = 0; i < lines.size() - 1; ++i) {
            const QRegularExpressionMatch match = shape.match(QString::fromLatin1(lines.at(i)));
            QVERIFY2(match.hasMatch(), lines.at(i).constData());
            ++seen[match.captured(1).toInt()][match.captured(2).toInt()];
        }
        for (const auto &writer : seen)
            for (int count : writer)
                QCOMPARE(count, 1);
    }
};

// A QCoreApplication is enough here. The include below brings in the meta-object code that a
// Q_OBJECT class defined in a .cpp needs.
QTEST_GUILESS_MAIN(tst_Log)
#include "tst_Log.moc"
