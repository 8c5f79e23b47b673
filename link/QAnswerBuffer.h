#pragma once

#include <QList>
#include <QMetaType>

#include "link/CAnswerLine.h"

// The answer collected for one command; travels by value in signals.
class QAnswerBuffer
{
public:
    enum EStatus {
        STATUS_ANSWERED = 0,
        STATUS_ERROR = 1,     // an "$ERR:" line closed it; code holds the error
        STATUS_TIMEOUT = 2,
    };

    explicit QAnswerBuffer(int type = 0);

    // A copy of the first line, or an empty line when there is none.
    CAnswerLine firstLine() const;
    void addLine(const QByteArray &line, const SAnswerPrefix *prefix);

    QList<CAnswerLine> lines;
    int type = 0;
    int code = 0;
    int status = STATUS_ANSWERED;
};

Q_DECLARE_METATYPE(QAnswerBuffer)
