#pragma once

#include <QByteArrayList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <functional>

class QFakeExchanger;
class QSerialPort;
class QSocatPty;

// A tracker of hardware type 3, 4 or 5 as the tool meets it on the wire: it
// answers "$HW?", "$SW?", "AT+STID=?", setting queries and writes, execute
// commands and "AT+SUPW=", from a settings table and a password, with
// scripted failures. Bytes reach it through feed(); its answers leave through
// signalOutput, and a lost link through signalLinkLost. attach* wires both
// to a fake exchanger or a pseudo-terminal; QRelayServerEmulator takes it
// behind a relay server.
//
// Commands are named by key: "$HW", "$SW", "$LD" for "$..." commands, the
// command name for "AT+..." ("STID", "SUPW", "SMSD", "SRBT", ...).
class QTrackerEmulator : public QObject
{
    Q_OBJECT

public:
    // "$ERR:" codes of the built-in refusals.
    static constexpr int kErrUnknownCommand = 1;
    static constexpr int kErrWrongPassword = 2;

    explicit QTrackerEmulator(int hwType = 4, int hwSubType = 0, QObject *parent = nullptr);

    // The setting commands of a model, in the order the tool reads them.
    static QStringList settingCommands(int hwType);
    // A value for every setting command of the model.
    static QMap<QString, QString> defaultSettings(int hwType);

    int hwType() const { return m_hwType; }
    // The fields after "$HW:" and "$SW:", as the tracker sends them.
    QByteArray hwFields;
    QByteArray swFields;
    int trackerId = 81;
    QString password = QStringLiteral("1234");
    // Command name to its parameters joined by ",".
    QMap<QString, QString> settings;

    // The live state: "AT+STAT=" is answered with the lines kept under its
    // three masks as the tool writes them ("1d00,0,0"), each without its
    // line end, then "+RESP:STAT,OK"; masks without lines get the end marker
    // alone. "AT+TSSCN=?" is answered with scanValues.
    QMap<QByteArray, QByteArrayList> stateLines;
    QByteArray scanValues = QByteArrayLiteral("0");

    // Bytes the tracker sends of its own accord.
    void sendUnsolicited(const QByteArray &bytes) { send(QString(), bytes, false); }

    // Scripted behaviour.
    void setSilent(bool silent) { m_silent = silent; }
    void setSilentFor(const QString &key, bool silent = true);
    void setDelay(int ms) { m_delayMs = ms; }
    void setDelayFor(const QString &key, int ms) { m_delayFor[key] = ms; }
    // "$ERR:<code>" instead of the answer; code 0 removes the rule.
    void setErrorFor(const QString &key, int code);
    // Answers key only from its n-th arrival on (counting from 1).
    void setAnswerOnAttempt(const QString &key, int attempt) { m_answerOnAttempt[key] = attempt; }
    // The link goes down right after key has been answered (or ignored).
    void setLinkLossAfter(const QString &key, bool loss = true);
    // Answers to key are worked out on arrival (a password change takes
    // effect) but kept back until released, oldest first; lets a test put
    // events between a command and its answer.
    void setHeldFor(const QString &key, bool held = true);
    int heldCount() const { return m_held.size(); }
    void releaseHeld();
    // Replaces the built-in answer of key: gets the whole line, returns the
    // bytes to send (empty: no answer).
    void setCustomAnswer(const QString &key, std::function<QByteArray(const QByteArray &line)> answer);
    // The link goes down now.
    void dropLink();

    // Bytes from the tool; complete lines are answered at once. A firmware
    // block ("$LD=<offset>,<length>,<crc>," and then exactly length raw
    // bytes, whatever they are) is taken whole; its header alone goes into
    // received.
    void feed(const QByteArray &bytes);

    // The firmware exchange. "$LD?" is answered with a "$LD:" line whose
    // seventh field is ldBlockSizeField, as the tracker sends it (hex), then
    // "$OK". A block whose offset follows what came before and whose CRC
    // matches is acknowledged with "$OK" and added to firmware; a block
    // sent again after its acknowledgement is taken as the same block.
    QByteArray ldBlockSizeField = QByteArrayLiteral("100");
    QByteArray firmware;
    // Blocks refused: a wrong offset or CRC (answered "$ERR:3").
    int firmwareFaults = 0;
    // Replaces the answer to a block sent at offset for the attempt-th time
    // (from 1): empty for silence, or any bytes ("$ERR:5\r\n"). A block is
    // taken only when the answer sent is "$OK".
    void setLdBlockAnswer(std::function<QByteArray(quint32 offset, int attempt)> answer)
    {
        m_ldBlockAnswer = std::move(answer);
    }

    // Every complete line received, without its line end, in order.
    QByteArrayList received;
    // The exchange in order: "in <line>" for each line received, "out
    // <bytes>" (trimmed) as each answer leaves, so a test can tell whether a
    // command came before or after the answer to the one before it.
    QStringList wire;
    int timesReceived(const QString &key) const { return m_count.value(key); }
    static QString keyOf(const QByteArray &line);

    // Answers delivered through the fake exchanger; link loss drops its link.
    // A tracker has one link: attaching a new one detaches the previous.
    void attach(QFakeExchanger *exchanger);
    // Opens the peer end of a pseudo-terminal pair; link loss ends the pair.
    bool attach(QSocatPty *pty);

signals:
    void signalOutput(const QByteArray &bytes);
    void signalLinkLost();

private:
    void handleLine(const QByteArray &line);
    // Takes one whole firmware block off m_pending; false while it is not
    // all there yet.
    bool takeFirmwareBlock();
    void handleFirmwareBlock(const QByteArray &header, quint32 offset, const QByteArray &block, quint16 crc);
    QByteArray builtInAnswer(const QString &key, const QByteArray &line);
    QByteArray settingAnswer(const QString &name, const QByteArray &argument);
    void send(const QString &key, const QByteArray &bytes, bool thenLoseLink);

    int m_hwType;
    QByteArray m_pending;
    bool m_silent = false;
    QSet<QString> m_silentFor;
    int m_delayMs = 0;
    QMap<QString, int> m_delayFor;
    QMap<QString, int> m_errorFor;
    QMap<QString, int> m_answerOnAttempt;
    QSet<QString> m_linkLossAfter;
    QMap<QString, std::function<QByteArray(const QByteArray &)>> m_custom;
    QMap<QString, int> m_count;
    QSet<QString> m_heldFor;
    QList<std::function<void()>> m_held;
    QPointer<QSerialPort> m_serial;
    std::function<QByteArray(quint32, int)> m_ldBlockAnswer;
    QMap<quint32, int> m_ldAttempts;
    QList<QMetaObject::Connection> m_fakeLink;
};
