#pragma once

#include <QObject>
#include <QProcess>
#include <QTemporaryDir>

// A pair of connected pseudo-terminals made by socat: what is written to one
// end is read at the other. socat runs under timeout with its output thrown
// away, so a test that dies cannot leave it behind or hang on it.
class QSocatPty : public QObject
{
    Q_OBJECT

public:
    explicit QSocatPty(QObject *parent = nullptr);
    ~QSocatPty() override;

    // Waits until both ends exist; false when socat could not make them.
    bool start(int lifetimeSeconds = 60);
    // Ends socat: both ends hang up and their paths disappear.
    void stop();
    bool isRunning() const;

    // Stable paths (symbolic links to the pseudo-terminals), unique per
    // instance so that serial-port lock files never collide.
    QString toolPath() const { return m_toolPath; }
    QString peerPath() const { return m_peerPath; }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_toolPath;
    QString m_peerPath;
};
