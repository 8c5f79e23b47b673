#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QtTest>

// What the process holds, read from /proc, for tests that a link gives back
// what it took.

// The names of the process's threads.
inline QStringList processThreadNames()
{
    QStringList names;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly))
            names << QString::fromUtf8(comm.readAll().trimmed());
    }
    return names;
}

// Threads but Qt's pooled helpers, which come and go by themselves.
inline int processThreadCount()
{
    const QStringList names = processThreadNames();
    return names.size() - names.count(QStringLiteral("Thread (pooled)"));
}

inline int processDescriptorCount()
{
    return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System).size();
}

// count() once it has held still for 200 ms: a thread joined a moment ago may
// still be on its way out of the kernel's list.
template <typename TCount>
int settledCount(TCount count)
{
    int value = count();
    QElapsedTimer held;
    held.start();
    QElapsedTimer total;
    total.start();
    while (held.elapsed() < 200 && total.elapsed() < 5000) {
        QTest::qWait(20);
        const int now = count();
        if (now != value) {
            value = now;
            held.restart();
        }
    }
    return value;
}
