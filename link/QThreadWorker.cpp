/*
 * Gives a worker object its own QThread and ties the thread's started and finished signals to the
 * derived class's slots, with start() and stop() driving both.
 */
#include "link/QThreadWorker.h"

#include <QThread>

#include "app/QSetupClass.h"

QThreadWorker::QThreadWorker()
    : QObject(nullptr)
{
    thread = new QThread();
    moveToThread(thread);
    connect(thread, &QThread::started, this, &QThreadWorker::slotStarted);
    connect(thread, &QThread::finished, this, &QThreadWorker::slotStopped);
    // Unit tests run transports without an application object to report to.
    if (QSetupClass *app = QSetupClass::existingInstance())
        connect(this, &QThreadWorker::signalError, app, &QSetupClass::slotWorkerError);
}

QThreadWorker::~QThreadWorker()
{
    Q_ASSERT(!thread->isRunning());
    delete thread;
}

void QThreadWorker::start()
{
    thread->start(QThread::InheritPriority);
}

void QThreadWorker::stop()
{
    // quit() only ends the event loop; slotStopped still runs before wait() returns.
    thread->quit();
    thread->wait();
}
