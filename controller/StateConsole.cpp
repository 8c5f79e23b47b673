#include "controller/StateConsole.h"

#include <QtDebug>

#include "app/IGui.h"
#include "controller/QBrennixConfig.h"
#include "controller/StateReadyWork.h"

StateConsole::StateConsole(QBrennixConfig *owner)
    : StateBase(owner, QStringLiteral("STATE_CONSOLE"))
{
}

void StateConsole::onEnter() {}

void StateConsole::onConsoleModeChanged(bool mode)
{
    if (!mode)
        owner->setState(owner->stateReadyWork);
}

void StateConsole::onSendRawCommand(const QString &text)
{
    // The line may carry the device password: it is never logged.
    owner->worker->sendRaw(text.toUtf8() + QByteArrayLiteral("\r\n"));
}

void StateConsole::skipOverlongLine(QByteArray &data)
{
    for (int i = 0; i < data.size(); ++i) {
        const char c = data.at(i);
        if (c == '\0' || c == '\r' || c == '\n') {
            data.remove(0, i);
            skippingLine = false;
            return;
        }
    }
    data.clear();
}

void StateConsole::onRawData(const QByteArray &data)
{
    QByteArray bytes = data;
    if (skippingLine)
        skipOverlongLine(bytes);
    lineBuffer.raw.append(bytes);

    // Lines are read at an offset and the buffer compacted once per chunk:
    // cutting every line off the front would cost time quadratic in a chunk
    // of many short lines.
    const QByteArray raw = lineBuffer.raw;
    int from = 0;
    int start = 0;
    int end = 0;
    for (;;) {
        // A line that begins with a Cyrillic letter, or with bytes that are
        // no UTF-8 at all, is still the tracker's text: it is shown whole.
        // The search resumes only while from lies inside the unfinished line
        // at the front, that is for the first line of this read.
        const int found =
            CAnswerLine::findLine(raw, from, &start, &end, searchedTo, CAnswerLine::JUNK_CONTROL_ONLY);
        from = start;
        if (found != CAnswerLine::LINE_READY)
            break;
        const QString text = QString::fromUtf8(raw.constData() + start, end - start);
        from = end + 1;
        if (!text.isEmpty())
            owner->gui->appendConsoleData(text);
    }
    lineBuffer.raw.remove(0, from);
    // What is left is one unfinished line, searched to its last byte.
    searchedTo = lineBuffer.raw.size();

    if (lineBuffer.raw.size() > kMaxLineBytes) {
        qWarning() << "Console line too long: dropped" << lineBuffer.raw.size()
                   << "bytes of a line without an end";
        lineBuffer.raw.clear();
        searchedTo = 0;
        skippingLine = true;
    }
}
