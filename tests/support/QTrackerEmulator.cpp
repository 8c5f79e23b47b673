/*
 * Plays the tracker's side of a command exchange. feed collects bytes in m_pending and cuts them
 * into lines or whole firmware blocks; each one is counted under its key, gets its answer from the
 * scripted rules or the built-in ones, and leaves through send, at once, after a delay or when
 * released. Rules have to be set before the command arrives, because the answer is worked out on
 * arrival. The attach methods join the two outgoing signals to a fake exchanger or to a serial
 * port on a pseudo-terminal.
 */
#include "tests/support/QTrackerEmulator.h"

#include <QSerialPort>
#include <QTimer>

#include <cstring>

#include "tests/support/QFakeExchanger.h"
#include "tests/support/QSocatPty.h"

namespace {

// Which models have which setting command ("3", "4", "5").
struct SCommandRow
{
    const char *name;
    const char *models;
    const char *value;
};

const SCommandRow kCommands[] = {
    {"SMSD", "345", "192.0.2.10,21529,BRX"},
    {"SASD", "345", "192.0.2.10,20629,Off"},
    {"SSPR", "345", "60,120,10"},
    {"SGDT", "345", "internet,,"},
    {"SGDT2", "3", "internet,,"},
    {"SMTD", "345", "1,30,100"},
    {"OVSP", "345", "0,90"},
    {"S232", "3", "0"},
    {"S485", "345", "0"},
    {"LSID", "345", "0,0"},
    {"SFUL", "345", "0"},
    {"SPWR", "345", "1"},
    {"SUPWR", "345", "0"},
    {"SREL", "345", "0"},
    {"SREL2", "34", "0"},
    {"DINP", "345", "0,0"},
    {"BTCF", "345", "0"},
    {"ENGC", "3", "0"},
    {"SDCF", "3", "0"},
    {"TSID", "34", "0"},
    {"IBTN", "34", "0"},
    {"C1WR", "4", "0"},
    {"CALM", "345", "0"},
    {"CAUD", "3", "0"},
    {"MSG1", "345", "0"},
    {"MSG2", "345", "0"},
    {"SRMN", "345", "0"},
    {"SSLP", "345", "0,0"},
    {"BPWR", "345", "0"},
};

bool hasModel(const SCommandRow &row, int hwType)
{
    // For hwType 4 this looks for '4', which "345" and "34" contain and "3" does not. The range
    // keeps the character a digit: strchr would also find a null character, at the end of any
    // string.
    return hwType >= 0 && hwType <= 9 && std::strchr(row.models, char('0' + hwType)) != nullptr;
}

QByteArray hwFieldsOf(int hwType, int hwSubType)
{
    switch (hwType) {
    case 3: return QByteArrayLiteral("Brennix_3,2,SIMCOM");
    case 4: return hwSubType == 1 ? QByteArrayLiteral("Brennix_4,2,QTL2") : QByteArrayLiteral("Brennix_4,2,SIMCOM");
    case 5: return QByteArrayLiteral("Yarvex,1,SIMCOM");
    }
    return QByteArrayLiteral("Unknown,0,");
}

const QString kRebootCommand = QStringLiteral("SRBT");
// Blocks have a key of their own, with the equals sign: keyOf gives "$LD" for the "$LD?" query, so
// a rule for the one leaves the other alone.
const QString kLdBlockKey = QStringLiteral("$LD=");

// CRC-16/ARC (reflected 0x8005, start 0), written out here so that the
// tracker checks the tool's blocks with a calculation of its own.
quint16 arcCrc(const QByteArray &bytes)
{
    quint16 crc = 0;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        // Bits are taken lowest first, so the polynomial appears mirrored as 0xA001. The single
        // byte 0x01 gives 0xC0C1, and empty input gives 0.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
    }
    return crc;
}

} // namespace

QTrackerEmulator::QTrackerEmulator(int hwType, int hwSubType, QObject *parent)
    : QObject(parent)
    , hwFields(hwFieldsOf(hwType, hwSubType))
    , swFields(QByteArrayLiteral("BRX,1,0,27,63040899"))
    , settings(defaultSettings(hwType))
    , m_hwType(hwType)
{
    // A reboot restarts the tracker: its link goes down after the answer.
    m_linkLossAfter.insert(kRebootCommand);
}

QStringList QTrackerEmulator::settingCommands(int hwType)
{
    // QMap hands out its keys sorted, so a row's place in kCommands has no effect on this order.
    return defaultSettings(hwType).keys();
}

QMap<QString, QString> QTrackerEmulator::defaultSettings(int hwType)
{
    QMap<QString, QString> values;
    for (const SCommandRow &row : kCommands) {
        if (hasModel(row, hwType))
            values.insert(QString::fromLatin1(row.name), QString::fromLatin1(row.value));
    }
    return values;
}

void QTrackerEmulator::setSilentFor(const QString &key, bool silent)
{
    if (silent)
        m_silentFor.insert(key);
    else
        m_silentFor.remove(key);
}

void QTrackerEmulator::setErrorFor(const QString &key, int code)
{
    if (code == 0)
        m_errorFor.remove(key);
    else
        m_errorFor.insert(key, code);
}

void QTrackerEmulator::setLinkLossAfter(const QString &key, bool loss)
{
    if (loss)
        m_linkLossAfter.insert(key);
    else
        m_linkLossAfter.remove(key);
}

void QTrackerEmulator::setCustomAnswer(const QString &key,
                                       std::function<QByteArray(const QByteArray &)> answer)
{
    m_custom.insert(key, std::move(answer));
}

// Holds only answers still to come: those already in m_held wait for releaseHeld even after the
// rule is removed.
void QTrackerEmulator::setHeldFor(const QString &key, bool held)
{
    if (held)
        m_heldFor.insert(key);
    else
        m_heldFor.remove(key);
}

void QTrackerEmulator::releaseHeld()
{
    // The entry leaves the list before it runs, so whoever receives the answer may feed another
    // held command, which is appended meanwhile.
    if (!m_held.isEmpty())
        m_held.takeFirst()();
}

void QTrackerEmulator::dropLink()
{
    emit signalLinkLost();
}

// "AT+STID=?" gives "STID", "AT+SRBT" gives "SRBT" and "$HW?" gives "$HW". A line with neither
// prefix is its own key.
QString QTrackerEmulator::keyOf(const QByteArray &line)
{
    if (line.startsWith("AT+")) {
        const int end = line.indexOf('=');
        return QString::fromLatin1(end < 0 ? line.mid(3) : line.mid(3, end - 3));
    }
    if (line.startsWith('$')) {
        int end = 1;
        while (end < line.size() && line.at(end) != '?' && line.at(end) != '=' && line.at(end) != ':')
            ++end;
        return QString::fromLatin1(line.left(end));
    }
    return QString::fromLatin1(line);
}

void QTrackerEmulator::feed(const QByteArray &bytes)
{
    m_pending += bytes;
    for (;;) {
        // Tested before any search for a line end, because the raw bytes of a block may contain
        // '\r' or '\n'. A prefix cut short, such as "$LD", has no line end yet and waits for more
        // bytes.
        if (m_pending.startsWith("$LD=")) {
            if (!takeFirmwareBlock())
                return;
            continue;
        }
        int end = -1;
        for (int i = 0; i < m_pending.size(); ++i) {
            if (m_pending.at(i) == '\r' || m_pending.at(i) == '\n') {
                end = i;
                break;
            }
        }
        if (end < 0)
            return;
        const QByteArray line = m_pending.left(end);
        m_pending.remove(0, end + 1);
        // "\r\n" ends the line at '\r'; the '\n' left over then makes an empty line, which is
        // skipped here.
        if (!line.isEmpty())
            handleLine(line);
    }
}

bool QTrackerEmulator::takeFirmwareBlock()
{
    // "$LD=" offset "," length "," crc "," then the raw bytes.
    int fieldsEnd = 4;
    // Stops just past the third comma. For "$LD=0,3,1A2B,abc" fieldsEnd becomes 13, the fields are
    // "0,3,1A2B" and the block is "abc".
    for (int commas = 0; commas < 3; ++fieldsEnd) {
        if (fieldsEnd >= m_pending.size())
            return false;
        if (m_pending.at(fieldsEnd) == ',')
            ++commas;
    }
    const QByteArray header = m_pending.left(fieldsEnd);
    const QList<QByteArray> fields = header.mid(4, header.size() - 5).split(',');
    bool offsetOk = false, lengthOk = false, crcOk = false;
    // All three fields are hexadecimal: a length of "100" means 256 bytes.
    const quint32 offset = fields.value(0).toUInt(&offsetOk, 16);
    const int length = fields.value(1).toInt(&lengthOk, 16);
    const quint16 crc = fields.value(2).toUShort(&crcOk, 16);
    if (!offsetOk || !lengthOk || !crcOk || length < 0) {
        // Not a block this tracker understands: read on as a line.
        m_pending.remove(0, fieldsEnd);
        received << header;
        ++firmwareFaults;
        return true;
    }
    // Nothing has been taken off m_pending so far, so the header is simply parsed again when more
    // bytes arrive.
    if (m_pending.size() < fieldsEnd + length)
        return false;
    const QByteArray block = m_pending.mid(fieldsEnd, length);
    m_pending.remove(0, fieldsEnd + length);
    handleFirmwareBlock(header, offset, block, crc);
    return true;
}

void QTrackerEmulator::handleFirmwareBlock(const QByteArray &header, quint32 offset, const QByteArray &block,
                                           quint16 crc)
{
    received << header;
    ++m_count[kLdBlockKey];
    // Counted per offset, whatever becomes of the block, so a script can refuse the first attempt
    // at an offset and accept the second.
    const int attempt = ++m_ldAttempts[offset];
    QByteArray answer = "$OK\r\n";
    if (m_silent || m_silentFor.contains(kLdBlockKey))
        answer.clear();
    else if (m_ldBlockAnswer)
        answer = m_ldBlockAnswer(offset, attempt);
    // A resend lies wholly within the firmware already taken and has the same bytes. With 512
    // bytes taken, an equal block of 256 at offset 256 is a resend, one at 512 is new, and one at
    // 768 leaves a gap and is refused.
    const bool resend = offset + quint32(block.size()) <= quint32(firmware.size())
        && firmware.mid(int(offset), block.size()) == block;
    if (arcCrc(block) != crc || (offset != quint32(firmware.size()) && !resend)) {
        ++firmwareFaults;
        answer = "$ERR:3\r\n";
    } else if (answer == "$OK\r\n" && !resend) {
        // Reached only when the answer is exactly "$OK\r\n": after a scripted silence or error the
        // firmware does not grow, and the same offset is expected again. A resend is acknowledged
        // without being added twice.
        firmware += block;
    }
    send(kLdBlockKey, answer, m_linkLossAfter.contains(kLdBlockKey));
}

void QTrackerEmulator::handleLine(const QByteArray &line)
{
    received << line;
    wire << QStringLiteral("in ") + QString::fromUtf8(line);
    const QString key = keyOf(line);
    // Counted before any rule is looked at, so ignored and refused arrivals count too;
    // timesReceived and the attempt rule rely on this.
    const int attempt = ++m_count[key];
    const bool loseLink = m_linkLossAfter.contains(key);

    QByteArray answer;
    // The first rule that applies wins: silence or too early an attempt, then an error, then a
    // custom answer. With setAnswerOnAttempt(key, 3) arrivals 1 and 2 get nothing. In all these
    // cases builtInAnswer is not called, so a write leaves settings and password as they were.
    if (m_silent || m_silentFor.contains(key) || attempt < m_answerOnAttempt.value(key, 1))
        answer.clear();
    else if (m_errorFor.contains(key))
        answer = "$ERR:" + QByteArray::number(m_errorFor.value(key)) + "\r\n";
    else if (m_custom.contains(key))
        answer = m_custom.value(key)(line);
    else
        answer = builtInAnswer(key, line);
    send(key, answer, loseLink);
}

QByteArray QTrackerEmulator::builtInAnswer(const QString &key, const QByteArray &line)
{
    if (key == QLatin1String("$HW") && line == "$HW?")
        return "$HW:" + hwFields + "\r\n";
    if (key == QLatin1String("$SW") && line == "$SW?")
        return "$SW:" + swFields + "\r\n";
    if (key == QLatin1String("$LD") && line == "$LD?")
        return "$LD:0,0,0,0,0,0," + ldBlockSizeField + "\r\n$OK\r\n";
    // An empty result means no answer at all, so to the sender an unknown line looks like a silent
    // tracker.
    if (!line.startsWith("AT+") || line.indexOf('=') < 0)
        return QByteArray();

    const QByteArray argument = line.mid(line.indexOf('=') + 1);
    // Only the query is answered here; "AT+STID=" with anything else goes on to settingAnswer.
    if (key == QLatin1String("STID") && argument == "?")
        return "+RESP:STID," + QByteArray::number(trackerId) + "\r\n";
    if (key == QLatin1String("STAT")) {
        QByteArray answer;
        for (const QByteArray &stateLine : stateLines.value(argument))
            answer += stateLine + "\r\n";
        return answer + "+RESP:STAT,OK\r\n";
    }
    if (key == QLatin1String("TSSCN") && argument == "?")
        return "+RESP:TSSCN," + scanValues + "\r\n";
    if (key == QLatin1String("SUPW")) {
        // The argument is the old password, a comma and the new one: "1234,5678" changes "1234" to
        // "5678", and later writes need the new one at once, even if this answer is held or
        // delayed.
        const int comma = argument.indexOf(',');
        if (comma < 0)
            return "+RESP:SUPW,INVALID REQUEST\r\n";
        if (QString::fromUtf8(argument.left(comma)) != password)
            return "+RESP:SUPW,ERROR PERMISION\r\n";
        password = QString::fromUtf8(argument.mid(comma + 1));
        return "+RESP:SUPW,OK\r\n";
    }
    return settingAnswer(key, argument);
}

QByteArray QTrackerEmulator::settingAnswer(const QString &name, const QByteArray &argument)
{
    const QByteArray nameBytes = name.toLatin1();
    const bool isSetting = settings.contains(name);
    if (argument == "?") {
        if (!isSetting)
            return "$ERR:" + QByteArray::number(kErrUnknownCommand) + "\r\n";
        return "+RESP:" + nameBytes + "," + settings.value(name).toUtf8() + "\r\n";
    }
    // A write or an execute command: the password comes first.
    const int comma = argument.indexOf(',');
    // Only the first comma splits: "1234,1,30,100" is password "1234" and parameters "1,30,100".
    // Without a comma the whole argument is the password, and a setting written that way becomes
    // empty.
    const QString given = QString::fromUtf8(comma < 0 ? argument : argument.left(comma));
    if (given != password)
        return "$ERR:" + QByteArray::number(kErrWrongPassword) + "\r\n";
    const QByteArray params = comma < 0 ? QByteArray() : argument.mid(comma + 1);
    if (isSetting) {
        settings.insert(name, QString::fromUtf8(params));
        return "+RESP:" + nameBytes + "," + params + "\r\n";
    }
    // Execute commands are not checked by name: with the right password any name outside settings
    // gets OK, while a query for it is refused above.
    return "+RESP:" + nameBytes + ",OK\r\n";
}

void QTrackerEmulator::send(const QString &key, const QByteArray &bytes, bool thenLoseLink)
{
    // A delay set for the key replaces the general one, even when it is 0.
    const int delay = m_delayFor.value(key, m_delayMs);
    // Captures copies, because it may run long after the caller has returned. The answer goes out
    // before the link loss, and an empty answer is neither logged nor sent but can still be
    // followed by the loss.
    auto deliver = [this, bytes, thenLoseLink] {
        if (!bytes.isEmpty()) {
            wire << QStringLiteral("out ") + QString::fromUtf8(bytes.trimmed());
            emit signalOutput(bytes);
        }
        if (thenLoseLink)
            emit signalLinkLost();
    };
    // Holding goes before any delay, and a released answer leaves without one. Delays run
    // independently, so a later answer with a shorter delay overtakes an earlier one.
    if (m_heldFor.contains(key))
        m_held.append(deliver);
    else if (delay <= 0)
        deliver();
    else
        QTimer::singleShot(delay, this, deliver);
}

void QTrackerEmulator::attach(QFakeExchanger *exchanger)
{
    // Without this a replaced link, still alive until its deferred delete,
    // would get the answers meant for the new one.
    for (const QMetaObject::Connection &old : qAsConst(m_fakeLink))
        disconnect(old);
    QPointer<QFakeExchanger> x(exchanger);
    QPointer<QTrackerEmulator> self(this);
    // The exchanger keeps this function itself, outside any signal connection, so only the guarded
    // pointer stops it from reaching a destroyed emulator.
    exchanger->setPeer([self](const QByteArray &bytes) { if (self) self->feed(bytes); });
    m_fakeLink = {connect(this, &QTrackerEmulator::signalOutput, exchanger,
                          [x](const QByteArray &bytes) { if (x) x->deliver(bytes); }),
                  connect(this, &QTrackerEmulator::signalLinkLost, exchanger,
                          [x] { if (x) x->dropLink(); })};
}

bool QTrackerEmulator::attach(QSocatPty *pty)
{
    // A tracker back on a new pair after a reboot answers there only: the
    // old port, and its share of signalOutput, go.
    if (m_serial)
        m_serial->deleteLater();
    auto *port = new QSerialPort(this);
    port->setPortName(pty->peerPath());
    // The peer path exists only after the pair has been started, so start has to come before
    // attach.
    if (!port->open(QIODevice::ReadWrite)) {
        delete port;
        return false;
    }
    m_serial = port;
    // Bound to this port, not to m_serial, which may point to a newer one by the time the signal
    // comes.
    connect(port, &QSerialPort::readyRead, this, [this, port] { feed(port->readAll()); });
    connect(this, &QTrackerEmulator::signalOutput, port, [port](const QByteArray &bytes) {
        port->write(bytes);
        port->flush();
    });
    QPointer<QSocatPty> guard(pty);
    // m_serial is looked up when the link is lost, so the port then in use is closed. The pair
    // belongs to the caller and may be gone by then, hence the guard.
    connect(this, &QTrackerEmulator::signalLinkLost, this, [this, guard] {
        if (m_serial)
            m_serial->close();
        if (guard)
            guard->stop();
    });
    return true;
}
