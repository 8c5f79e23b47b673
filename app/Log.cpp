/*
 * Turns Qt messages into single lines and sends them to the log file, standard output or both.
 * initLog() stores the flags and opens the file, then installs the handler that Qt calls for each
 * message. The handler formats and writes under one lock, so lines from different threads do not
 * mix.
 */
#include "app/Log.h"

#include <QDateTime>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

namespace {

int g_flags = 0;
QFile g_file;
QTextStream g_stream;
QMutex g_lock;   // not recursive: nothing below may log

const char *levelText(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return "DBG";
    case QtWarningMsg: return "WRN";
    case QtCriticalMsg: return "CRI";
    case QtFatalMsg: return "FAT";
    case QtInfoMsg: return "INF";
    }
    return "UNK";
}

} // namespace

bool isDebugLogOn()
{
    // Read from the environment on every call, so a QDEBUG set by the command line after initLog()
    // takes effect at once.
    return !qEnvironmentVariableIsEmpty("QDEBUG");
}

void initLog(int flags, const QString &fileName)
{
    g_flags = flags;
    if (flags & LOG_TO_FILE) {
        g_file.setFileName(fileName);
        if (!g_file.open(QIODevice::Append | QIODevice::Truncate)) {
            std::fputs("Cannot open file!\n", stderr);
            std::exit(EXIT_FAILURE);
        }
        g_stream.setDevice(&g_file);
    }
    // Installed last: the flags, file and stream above are set without the lock and must be ready
    // for the first message.
    qInstallMessageHandler(logMessageHandler);
}

void logMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    QMutexLocker locker(&g_lock);

    if (type == QtDebugMsg && !isDebugLogOn())
        return;

    // Qt passes a null file name when a build carries no message context.
    QString file = QString::fromUtf8(context.file ? context.file : "");
    // Cuts at backslashes only: "src\app\Log.cpp" becomes "Log.cpp", while a path with forward
    // slashes stays whole.
    const int backslash = file.lastIndexOf(QLatin1Char('\\'));
    if (backslash >= 0)
        file = file.mid(backslash + 1);

    const QDateTime now = (g_flags & LOG_UTC_TIME) ? QDateTime::currentDateTimeUtc()
                                                   : QDateTime::currentDateTime();
    // One multi-argument arg(): chained calls would expand a "%2F" inside a
    // file name or message as a placeholder of the next call.
    const QString line = QStringLiteral("[%1] [%2] [%3@%4] %5")
                             .arg(now.toString(QStringLiteral("dd.MM.yy hh:mm:ss.zzz")),
                                  QLatin1String(levelText(type)), file,
                                  QString::number(context.line),
                                  QString::fromUtf8(message.toLocal8Bit()));

    if ((g_flags & LOG_TO_FILE) && g_file.isOpen()) {
        g_stream << line << "\r\n";
        // Flushed for each line, because Qt ends the process after a fatal message and buffered
        // text would be lost.
        g_stream.flush();
    }
    if (g_flags & LOG_TO_STDOUT) {
        QTextStream out(stdout);
        out << line << '\n';
        out.flush();
    }
}
