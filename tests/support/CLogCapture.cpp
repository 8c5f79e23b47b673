/*
 * Diverts Qt's messages into one process-wide list while an object lives. The list outlasts the
 * object and is emptied by the next capture, so lines() still works after the capture ends.
 */
#include "tests/support/CLogCapture.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex g_lock;   // the transports log from their own threads
QStringList g_lines;

} // namespace

CLogCapture::CLogCapture(const QByteArrayList &switches)
    : m_switches(switches)
{
    {
        QMutexLocker lock(&g_lock);
        g_lines.clear();
    }
    for (const QByteArray &name : m_switches)
        qputenv(name.constData(), "1");
    // Installed last, when the list is empty and the switches are set.
    m_previous = qInstallMessageHandler(&CLogCapture::handler);
}

CLogCapture::~CLogCapture()
{
    qInstallMessageHandler(m_previous);
    for (const QByteArray &name : m_switches)
        qunsetenv(name.constData());
}

QStringList CLogCapture::lines()
{
    QMutexLocker lock(&g_lock);
    return g_lines;
}

int CLogCapture::count(const QString &line)
{
    QMutexLocker lock(&g_lock);
    // Counts whole lines that are equal, not lines containing the text.
    return g_lines.count(line);
}

void CLogCapture::handler(QtMsgType, const QMessageLogContext &, const QString &message)
{
    QMutexLocker lock(&g_lock);
    g_lines << message;
}
