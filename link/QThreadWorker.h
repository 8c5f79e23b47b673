#pragma once

#include <QObject>

class QThread;

// A QObject that lives in a thread of its own, created with it. The derived
// class sets up and tears down its resources in slotStarted and slotStopped,
// which run inside that thread.
class QThreadWorker : public QObject
{
    Q_OBJECT

public:
    QThreadWorker();
    // The thread must have been stopped.
    ~QThreadWorker() override;

    void start();
    // Returns once the thread has finished (slotStopped has run).
    void stop();

signals:
    void signalError(int err);

protected slots:
    virtual void slotStarted() = 0;
    virtual void slotStopped() = 0;

protected:
    QThread *thread = nullptr;
};
