#pragma once

#include <QByteArrayList>
#include <QStringList>
#include <QtGlobal>

// Every message written while it lives, from any thread, in place of the log.
// The debug switches it is given are turned on meanwhile, so the debug lines
// they guard are written too.
class CLogCapture
{
public:
    explicit CLogCapture(const QByteArrayList &switches = {QByteArrayLiteral("QDEBUG")});
    ~CLogCapture();
    CLogCapture(const CLogCapture &) = delete;
    CLogCapture &operator=(const CLogCapture &) = delete;

    static QStringList lines();
    static int count(const QString &line);

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message);

    QByteArrayList m_switches;
    QtMessageHandler m_previous = nullptr;
};
