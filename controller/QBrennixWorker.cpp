/*
 * Turns the operations of the command protocol into bytes for the link and the link's answers into
 * calls on the receiver. Each operation builds its text and goes through send, which records the
 * visit, and transmit, which lists the command in m_pending and passes it on. slotGotAnswer takes
 * the oldest pending command of the answer's type and then calls the handler for that type,
 * resends the command, or reports an error. Handlers run inside reportFor, so the receiver can ask
 * which visit and command an answer belongs to. Raw console data goes around all of this.
 */
#include "controller/QBrennixWorker.h"

#include <QMetaObject>
#include <QtDebug>

#include "app/Log.h"
#include "app/SHwVersion.h"
#include "app/SSwVersion.h"
#include "app/STrackerId.h"
#include "link/SAnswerPrefix.h"

namespace {

// Descriptors point at these, so they live as long as the program.
const SAnswerPrefix kHwPrefix{QByteArrayLiteral("$HW:"), ','};
const SAnswerPrefix kSwPrefix{QByteArrayLiteral("$SW:"), ','};
// Three kinds of command share the prefix "+RESP:", so the text alone does not tell their answers
// apart; the command type carried in the answer does.
const SAnswerPrefix kTrackerIdPrefix{QByteArrayLiteral("+RESP:"), ','};
const SAnswerPrefix kSettingPrefix{QByteArrayLiteral("+RESP:"), ','};
const SAnswerPrefix kExecutePrefix{QByteArrayLiteral("+RESP:"), ','};
const SAnswerPrefix kStatPrefix{QByteArrayLiteral("ST:"), ','};
const SAnswerPrefix kStatEnd{QByteArrayLiteral("+RESP:STAT,OK"), ','};
const SAnswerPrefix kLdPrefix{QByteArrayLiteral("$LD:"), ','};
const SAnswerPrefix kSetUserPasswordPrefix{QByteArrayLiteral("+RESP:SUPW"), ','};

// Both texts are compared character for character with the tracker's answer, so their spelling has
// to stay as it is.
const QString kInvalidRequest = QStringLiteral("INVALID REQUEST");
const QString kErrorPermission = QStringLiteral("ERROR PERMISION");

const QString kCommandLine = QStringLiteral("AT+%1=%2\r\n");
const QString kCommandLineWithParams = QStringLiteral("AT+%1=%2,%3\r\n");
// Logged in place of anything that follows the password.
const QString kMasked = QStringLiteral("***");

// NUL counts as a line break here, so clean removes it along with CR and LF.
bool hasLineBreak(const QString &text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'))
           || text.contains(QChar(0));
}

} // namespace

// Has no parent, so whoever created it deletes it. Each command type needs an entry in this table:
// an answer of a type without one is only logged, and the receiver hears nothing.
QBrennixWorker::QBrennixWorker(IBrennixWorkerReceiver *receiver)
    : QObject(nullptr)
    , m_receiver(receiver)
{
    m_answerHandlers.insert(CMD_HW_VERSION, &QBrennixWorker::handleHwVersion);
    m_answerHandlers.insert(CMD_SW_VERSION, &QBrennixWorker::handleSwVersion);
    m_answerHandlers.insert(CMD_TRACKER_ID, &QBrennixWorker::handleTrackerId);
    m_answerHandlers.insert(CMD_SETTING, &QBrennixWorker::handleSettingAnswer);
    m_answerHandlers.insert(CMD_EXECUTE, &QBrennixWorker::handleExecuteAnswer);
    m_answerHandlers.insert(CMD_STAT, &QBrennixWorker::handleStatAnswer);
    m_answerHandlers.insert(CMD_LD_REQUEST, &QBrennixWorker::handleLdRequestAnswer);
    m_answerHandlers.insert(CMD_LD_SEND, &QBrennixWorker::handleLdSendAnswer);
    m_answerHandlers.insert(CMD_SET_USER_PASSWORD, &QBrennixWorker::handleSetUserPasswordAnswer);
}

QBrennixWorker::~QBrennixWorker() = default;

IBrennixWorker *createWorker(IBrennixWorkerReceiver *receiver)
{
    return new QBrennixWorker(receiver);
}

void QBrennixWorker::setExchanger(QBrennixAbstractExchanger *exchanger)
{
    // Without this the old link's late disconnection or time-out, delivered
    // before its deferred delete, would reach the receiver or resend a command
    // on the new link.
    if (m_exchanger && m_exchanger != exchanger)
        disconnect(m_exchanger, nullptr, this, nullptr);
    // These commands end without an answer or a failure, so a receiver must not wait for them
    // after a change of link.
    m_pending.clear();
    m_exchanger = exchanger;
    if (!exchanger)
        return;

    // Setting the same link again must not connect it twice, or each answer would be handled
    // twice.
    const auto unique = Qt::ConnectionType(Qt::AutoConnection | Qt::UniqueConnection);
    connect(exchanger, &QAbstractExchanger::SignalConnectionResult, this,
            &QBrennixWorker::slotConnectionResult, unique);
    connect(exchanger, &QAbstractExchanger::SignalDisconnected, this,
            &QBrennixWorker::slotDisconnected, unique);
    connect(exchanger, &QAbstractExchanger::SignalGotAnswer, this,
            &QBrennixWorker::slotGotAnswer, unique);
    connect(exchanger, &QAbstractExchanger::SignalGotRawData, this,
            &QBrennixWorker::slotGotRawData, unique);
}

QBrennixAbstractExchanger *QBrennixWorker::exchanger()
{
    return m_exchanger;
}

void QBrennixWorker::connectDevice()
{
    // The outcome arrives later through slotConnectionResult; without a link nothing happens and
    // nothing is reported.
    if (m_exchanger)
        m_exchanger->open();
}

void QBrennixWorker::disconnectDevice()
{
    if (m_exchanger)
        m_exchanger->close();
}

void QBrennixWorker::setPassword(const QString &password)
{
    // Read when a command is built, so it applies to later commands only; a resend repeats the
    // bytes with the old password.
    m_password = password;
}

void QBrennixWorker::requestHwVersion()
{
    send(QByteArrayLiteral("$HW?\r\n"), CCommand(CMD_HW_VERSION, &kHwPrefix, false, 500),
         QStringLiteral("$HW?"));
}

void QBrennixWorker::requestSwVersion()
{
    send(QByteArrayLiteral("$SW?\r\n"), CCommand(CMD_SW_VERSION, &kSwPrefix, false, 500),
         QStringLiteral("$SW?"));
}

void QBrennixWorker::requestTrackerId()
{
    send(QByteArrayLiteral("AT+STID=?\r\n"),
         CCommand(CMD_TRACKER_ID, &kTrackerIdPrefix, false, 1000), QStringLiteral("AT+STID=?"));
}

void QBrennixWorker::sendCommand(const QString &cmd, const QString &params)
{
    const QString name = clean(cmd, "name", cmd);
    const QString values = clean(params, "parameters", name);
    const CCommand command(CMD_SETTING, &kSettingPrefix, false, 2000);
    // Empty parameters mean a read, which carries no password: SSPR gives "AT+SSPR=?". The test
    // comes after cleaning, so it judges what would really be sent.
    if (values.isEmpty()) {
        const QString text = kCommandLine.arg(name, QStringLiteral("?"));
        send(text.toUtf8(), command, text.trimmed());
        return;
    }
    // With password 1234 and values "1,0", SREL gives "AT+SREL=1234,1,0". All three texts go into
    // one arg call, which replaces them in a single pass; with chained calls a "%3" inside the
    // password would be taken for a place marker.
    const QString text = kCommandLineWithParams.arg(name, cleanPassword(name), values);
    send(text.toUtf8(), command, kCommandLine.arg(name, kMasked).trimmed());
}

void QBrennixWorker::sendExecuteCommand(const QString &cmd, const QString &params)
{
    const QString name = clean(cmd, "name", cmd);
    // Unlike sendCommand, empty parameters do not turn this into a read: the password and the
    // comma after it are still sent.
    const QString text =
        kCommandLineWithParams.arg(name, cleanPassword(name), clean(params, "parameters", name));
    send(text.toUtf8(), CCommand(CMD_EXECUTE, &kExecutePrefix, false, 2000),
         kCommandLine.arg(name, kMasked).trimmed());
}

void QBrennixWorker::requestStat(quint32 mask1, quint32 mask2, quint32 mask3)
{
    // The masks go out in hexadecimal without a prefix: 255, 16 and 0 give "AT+STAT=ff,10,0". No
    // password is included, so the whole line may be logged.
    const QString text = QStringLiteral("AT+STAT=%1,%2,%3\r\n")
                             .arg(QString::number(mask1, 16), QString::number(mask2, 16),
                                  QString::number(mask3, 16));
    send(text.toUtf8(), CCommand(CMD_STAT, &kStatPrefix, true, 2000, &kStatEnd), text.trimmed());
}

void QBrennixWorker::sendRaw(const QByteArray &data)
{
    // The console's text goes out exactly as typed: it is the user's own line.
    if (m_exchanger)
        m_exchanger->sendRaw(data);
}

void QBrennixWorker::requestLd()
{
    send(QByteArrayLiteral("$LD?\r\n"), CCommand(CMD_LD_REQUEST, &kLdPrefix, true, 2000),
         QStringLiteral("$LD?"));
}

void QBrennixWorker::sendLdBlock(quint32 offset, const QByteArray &block)
{
    // Offset, size and checksum are upper-case hexadecimal: a block of 512 bytes at offset 1024
    // starts with "$LD=400,200,", then the checksum and a comma. The block's bytes follow
    // unchanged, with no line end added.
    const QString header = QStringLiteral("$LD=%1,%2,%3,")
                               .arg(QString::number(offset, 16).toUpper(),
                                    QString::number(block.size(), 16).toUpper(),
                                    QString::number(crc16(block), 16).toUpper());
    // Only the header is logged, as the block is binary data.
    send(header.toUtf8() + block, CCommand(CMD_LD_SEND, nullptr, true, 5000), header);
}

void QBrennixWorker::setUserPassword(const QString &newPassword)
{
    // The tracker would take such a password, but the tool could never send it
    // back: a comma splits it, a line break ends the command early.
    if (!isSendablePassword(newPassword)) {
        qWarning() << "New device password refused: it is empty or holds a comma, CR or LF";
        // Reported like the tracker's refusal, from the event loop as an answer
        // would be, so the caller's handler has returned first.
        const qint64 visit = qint64(m_senderVisit);
        const bool queued = QMetaObject::invokeMethod(
            this,
            [this, visit] {
                // Taken off before the report, so a receiver that asks for the count in its
                // handler no longer finds this one, just as with a real answer.
                --m_refusalsToReport;
                reportFor(visit, QStringLiteral("AT+SUPW=***"), [this] {
                    if (m_receiver)
                        m_receiver->setPasswordUserResult(false);
                });
            },
            Qt::QueuedConnection);
        // Counted only if the call was queued, or the count would never come down again. Counting
        // afterwards is in time, since the queued call has to wait for the event loop.
        if (queued)
            ++m_refusalsToReport;
        else
            qCritical() << "Cannot report the refused device password";
        return;
    }
    // The current password comes first and the new one second: "AT+SUPW=1111,2222". m_password is
    // not changed here, so commands keep using the old one until setPassword is called.
    const QString text = QStringLiteral("AT+SUPW=%1,%2\r\n")
                             .arg(cleanPassword(QStringLiteral("SUPW")),
                                  clean(newPassword, "new password", QStringLiteral("SUPW")));
    send(text.toUtf8(), CCommand(CMD_SET_USER_PASSWORD, &kSetUserPasswordPrefix, false, 2000),
         kCommandLine.arg(QStringLiteral("SUPW"), kMasked).trimmed());
}

int QBrennixWorker::userPasswordCommandsInFlight() const
{
    // Refusals waiting in the event loop count as well, as their failure is still to be reported.
    // Each comparison below adds 1 or 0.
    int count = m_refusalsToReport;
    for (const SPendingCommand &pending : m_pending)
        count += pending.command.answer.type == CMD_SET_USER_PASSWORD;
    return count;
}

bool QBrennixWorker::isSendablePassword(const QString &password)
{
    return !password.isEmpty() && !password.contains(QLatin1Char(','))
           && !password.contains(QLatin1Char('\r')) && !password.contains(QLatin1Char('\n'));
}

// A bitwise CRC-16 that starts at 0 and shifts right, low bit first. The single byte 0x01 gives
// 0xC0C1, and empty data gives 0.
quint16 QBrennixWorker::crc16(const QByteArray &data)
{
    quint16 crc = 0;
    for (const char byte : data) {
        // Without the cast, a byte from 0x80 up would be sign-extended where char is signed and
        // would flip the high eight bits of crc too.
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
    }
    return crc;
}

// A line break inside a part would end the command early and leave the rest to be read as another
// one. The warning names the part but never shows its text, which may be a password.
QString QBrennixWorker::clean(const QString &text, const char *part, const QString &cmd) const
{
    if (!hasLineBreak(text))
        return text;
    QString cleaned = text;
    cleaned.remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).remove(QChar(0));
    // cmd may be the very text being cleaned, so it is stripped as well to keep the log entry on
    // one line.
    QString name = cmd;
    name.remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).remove(QChar(0));
    qWarning() << "Removed CR, LF or NUL from the" << part << "of command: " << name;
    return cleaned;
}

QString QBrennixWorker::cleanPassword(const QString &cmd) const
{
    return clean(m_password, "password", cmd);
}

void QBrennixWorker::send(const QByteArray &bytes, const CCommand &command,
                          const QString &logText)
{
    // A command without a link is dropped after this log entry; the receiver gets no errorAnswer
    // for it.
    if (!m_exchanger) {
        qDebug() << "No link to send the command on: " << logText;
        return;
    }
    SPendingCommand pending;
    pending.bytes = bytes;
    pending.command = command;
    // A cap of 0 means no cap. With a cap of 50, a time-out of 2000 ms becomes 50, while one of 30
    // stays.
    if (m_timeoutCap && pending.command.timeoutMs > m_timeoutCap)
        pending.command.timeoutMs = m_timeoutCap;
    pending.logText = logText;
    // Fixed at the first sending, so a resend still belongs to the visit that asked for the
    // command.
    pending.visit = m_senderVisit;
    transmit(pending);
}

void QBrennixWorker::reportFor(qint64 visit, const QString &command,
                              const std::function<void()> &report)
{
    // Reports can nest, for instance when the receiver sends a command that the exchanger
    // completes at once. Restoring the outer values keeps answeringVisit right for the rest of the
    // outer report.
    const qint64 outerVisit = m_answeringVisit;
    const QString outerCommand = m_answeringCommand;
    m_answeringVisit = visit;
    m_answeringCommand = command;
    report();
    m_answeringVisit = outerVisit;
    m_answeringCommand = outerCommand;
}

// Callers check m_exchanger first and pass a copy of their own, not an element of m_pending: the
// append may move the list's elements while pending is still needed for the sending.
void QBrennixWorker::transmit(const SPendingCommand &pending)
{
    if (isDebugLogOn())
        qDebug() << "Send command: " << pending.logText;
    // Listed before sending: an exchanger may complete the command at once.
    m_pending.append(pending);
    m_exchanger->sendCommand(pending.bytes, pending.command);
}

void QBrennixWorker::slotConnectionResult(bool result)
{
    if (m_receiver)
        m_receiver->connectionResult(result);
}

void QBrennixWorker::slotDisconnected()
{
    // The exchanger drops a lost link's commands without reporting them; kept
    // here, they would take the answers of the reopened link's commands of
    // the same type.
    m_pending.clear();
    // Told only after the list is cleared, so commands the receiver sends from here are not wiped
    // with the old ones.
    if (m_receiver)
        m_receiver->disconnected();
}

void QBrennixWorker::slotGotRawData(const QByteArray &data)
{
    if (m_receiver)
        m_receiver->rawData(data);
}

void QBrennixWorker::slotGotAnswer(const QAnswerBuffer &answer)
{
    // The exchanger completes commands in the order they were sent, so the
    // answer belongs to the oldest pending command of its type.
    SPendingCommand pending;
    bool known = false;
    // With a setting, a status request and a second setting pending, an answer of the setting type
    // takes the first of them. It leaves the list before any handler runs, so the counts are
    // already right when the receiver sends its next command.
    for (int i = 0; i < m_pending.size(); ++i) {
        if (m_pending.at(i).command.answer.type == answer.type) {
            pending = m_pending.takeAt(i);
            known = true;
            break;
        }
    }

    // -1 marks an answer that matches no pending command; it is still handled, but belongs to no
    // visit.
    const qint64 visit = known ? qint64(pending.visit) : -1;
    if (answer.status == QAnswerBuffer::STATUS_ANSWERED) {
        const auto handler = m_answerHandlers.constFind(answer.type);
        if (handler == m_answerHandlers.constEnd()) {
            qWarning() << "Unknown command: " << answer.type;
            return;
        }
        reportFor(visit, pending.logText, [&] { (this->*handler.value())(answer); });
        return;
    }

    // With 3 attempts left, the first two failures leave 2 and 1 and resend; the third leaves 0
    // and is reported. A resend joins the end of m_pending, matching the order in which the link
    // gets it. An unknown command cannot be repeated and is reported at once.
    if (known && --pending.attemptsLeft > 0 && m_exchanger) {
        transmit(pending);
        return;
    }
    qDebug() << "Error answer. Cmd: " << answer.type << ". Status: " << answer.status
             << ". Code: " << answer.code;
    reportFor(visit, pending.logText, [this] {
        if (m_receiver)
            m_receiver->errorAnswer();
    });
}

// Field 0 names the model, and for type 4 field 2 names the module, which decides between subtype
// 1 and the default; an empty module counts as the default. A model or module not listed here
// returns hw as it was constructed.
SHwVersion QBrennixWorker::parseHwVersion(const CAnswerLine &line)
{
    SHwVersion hw;
    const QString model = line.paramString(0);
    if (model == QLatin1String("Brennix_3")) {
        hw.hwType = 3;
    } else if (model == QLatin1String("Brennix_4") || model == QLatin1String("Brennix_4_mini")) {
        const QString module = line.paramString(2);
        if (module.isEmpty() || module == QLatin1String("SIMCOM")) {
            hw.hwType = 4;
        } else if (module == QLatin1String("QTL2") || module == QLatin1String("SIMCOM2")) {
            hw.hwType = 4;
            hw.hwSubType = 1;
        }
    } else if (model == QLatin1String("Yarvex")) {
        hw.hwType = 5;
    }
    return hw;
}

// Field 4 is hexadecimal text that holds two numbers: "0A012345" gives sPro 0x0A = 10 from the top
// byte and swVer 0x12345 = 74565 from the last five digits. The third digit goes into neither.
SSwVersion QBrennixWorker::parseSwVersion(const CAnswerLine &line)
{
    SSwVersion sw;
    sw.fwVer = quint16(line.paramInt(3));
    const QString version = line.paramString(4);
    bool ok = false;
    const uint value = version.toUInt(&ok, 16);
    // A value wider than 32 bits fails to convert and gives 0.
    sw.sPro = ok ? (value >> 24) : 0;
    // Converted from the text on its own, so it can succeed even when the whole value was too
    // wide.
    sw.swVer = version.right(5).toUInt(&ok, 16);
    if (!ok)
        sw.swVer = 0;
    return sw;
}

void QBrennixWorker::handleHwVersion(const QAnswerBuffer &answer)
{
    if (m_receiver)
        m_receiver->hwVersion(parseHwVersion(answer.firstLine()));
}

void QBrennixWorker::handleSwVersion(const QAnswerBuffer &answer)
{
    if (m_receiver)
        m_receiver->swVersion(parseSwVersion(answer.firstLine()));
}

void QBrennixWorker::handleTrackerId(const QAnswerBuffer &answer)
{
    STrackerId id;
    // Field 0 holds the command name, so the id is in field 1.
    id.trackerId = answer.firstLine().paramInt(1);
    if (m_receiver)
        m_receiver->trackerId(id);
}

void QBrennixWorker::handleSettingAnswer(const QAnswerBuffer &answer)
{
    // The name comes from the answer itself, not from the command that was sent.
    if (m_receiver)
        m_receiver->commandAnswer(answer.firstLine().paramString(0), answer);
}

void QBrennixWorker::handleExecuteAnswer(const QAnswerBuffer &)
{
    if (m_receiver)
        m_receiver->gotExecuteCommand();
}

void QBrennixWorker::handleStatAnswer(const QAnswerBuffer &answer)
{
    if (m_receiver)
        m_receiver->statAnswer(answer);
}

void QBrennixWorker::handleLdRequestAnswer(const QAnswerBuffer &answer)
{
    // A size that does not fit 16 bits would be cut to a wrong one; 0 says
    // the tracker gave none the update can use.
    const unsigned int field = answer.firstLine().paramHex(6);
    // The field is hexadecimal: "200" gives 512, while "10000" is 65536 and gives 0.
    const quint16 blockSize = field > 0xFFFFu ? 0 : quint16(field);
    if (m_receiver)
        m_receiver->ldRequestAnswer(blockSize);
}

void QBrennixWorker::handleLdSendAnswer(const QAnswerBuffer &)
{
    // No field is read: an answered status alone confirms the block.
    if (m_receiver)
        m_receiver->ldSendAnswer();
}

void QBrennixWorker::handleSetUserPasswordAnswer(const QAnswerBuffer &answer)
{
    const QString result = answer.firstLine().paramString(1);
    // Any other text in field 1 counts as acceptance, so a further kind of refusal would have to
    // be added here.
    const bool refused = result == kInvalidRequest || result == kErrorPermission;
    if (m_receiver)
        m_receiver->setPasswordUserResult(!refused);
}
