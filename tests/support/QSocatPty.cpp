/*
 * Runs socat under timeout as a child process that joins two pseudo-terminals and links them into
 * a temporary directory. start returns true only once both links exist; stop, which the destructor
 * also calls, ends the process while that directory is still there.
 */
#include "tests/support/QSocatPty.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

namespace {

int g_serial = 0;

} // namespace

QSocatPty::QSocatPty(QObject *parent)
    : QObject(parent)
{
    // The process id and a counter make the names: in process 4711 the first pair is tty4711x1tool
    // and tty4711x1peer.
    const QString stem = QStringLiteral("tty%1x%2").arg(QCoreApplication::applicationPid()).arg(++g_serial);
    m_toolPath = m_dir.filePath(stem + QStringLiteral("tool"));
    m_peerPath = m_dir.filePath(stem + QStringLiteral("peer"));
}

QSocatPty::~QSocatPty()
{
    stop();
}

bool QSocatPty::start(int lifetimeSeconds)
{
    if (!m_dir.isValid())
        return false;
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.setStandardErrorFile(QProcess::nullDevice());
    m_process.start(QStringLiteral("timeout"),
                    {QString::number(lifetimeSeconds), QStringLiteral("socat"),
                     QStringLiteral("pty,raw,echo=0,link=") + m_toolPath,
                     QStringLiteral("pty,raw,echo=0,link=") + m_peerPath});
    if (!m_process.waitForStarted(5000))
        return false;
    QElapsedTimer clock;
    clock.start();
    // waitForStarted only tells that timeout is running; socat makes the links some time later, so
    // they are polled every 10 ms.
    while (clock.elapsed() < 5000) {
        if (QFileInfo::exists(m_toolPath) && QFileInfo::exists(m_peerPath))
            return true;
        if (m_process.state() == QProcess::NotRunning)
            return false;
        QThread::msleep(10);
    }
    return false;
}

void QSocatPty::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // timeout passes the terminate signal on to socat.
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool QSocatPty::isRunning() const
{
    return m_process.state() != QProcess::NotRunning;
}
