#pragma once

#include <QString>
#include <QtGlobal>

// The process-wide message handler: every qDebug/qInfo/qWarning/qCritical/
// qFatal of the program, of Qt and of QML becomes one line of the log file.

enum ELogFlags {
    LOG_TO_FILE = 2,
    LOG_TO_STDOUT = 4,
    LOG_UTC_TIME = 8,
};

// Stops the process with "Cannot open file!" when LOG_TO_FILE is set and the
// file cannot be opened.
void initLog(int flags, const QString &fileName);

void logMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message);

// Debug lines are written only while QDEBUG is set and not empty. Hot paths
// ask this before building a message they would throw away.
bool isDebugLogOn();
