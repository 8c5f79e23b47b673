// The protocol worker's answer parsing. Input: one byte that chooses the
// command sent, then the tracker's bytes in reply.
//
// What must hold: a single-line command is answered exactly when a line
// starts with its prefix, and the values the worker hands on are the ones
// the first such line carries (model, firmware number, tracker id, command
// name, password result); a multi-line command is parsed without harm.

#include <QList>
#include <QString>

#include <memory>

#include "FuzzSupport.h"
#include "app/SHwVersion.h"
#include "app/SSwVersion.h"
#include "app/STrackerId.h"
#include "controller/IBrennixWorkerReceiver.h"
#include "controller/QBrennixWorker.h"
#include "tests/support/QFakeExchanger.h"

namespace {

// What the worker reported, one text per call.
class CReceiver : public IBrennixWorkerReceiver
{
public:
    QByteArrayList calls;

    void connectionResult(bool) override {}
    void disconnected() override {}
    void errorAnswer() override { calls << "error"; }
    void hwVersion(const SHwVersion &hw) override
    {
        calls << "hw " + QByteArray::number(hw.hwType) + '.' + QByteArray::number(hw.hwSubType);
    }
    void swVersion(const SSwVersion &sw) override { calls << "fw " + QByteArray::number(sw.fwVer); }
    void trackerId(const STrackerId &id) override { calls << "id " + QByteArray::number(id.trackerId); }
    void commandAnswer(const QString &cmd, const QAnswerBuffer &) override { calls << "cmd " + cmd.toUtf8(); }
    void gotExecuteCommand() override { calls << "exec"; }
    void statAnswer(const QAnswerBuffer &) override { calls << "stat"; }
    void rawData(const QByteArray &) override {}
    void ldRequestAnswer(const quint16 &) override { calls << "ld"; }
    void ldSendAnswer() override { calls << "block"; }
    void setPasswordUserResult(bool ok) override { calls << (ok ? "password 1" : "password 0"); }
};

QByteArray field(const QByteArrayList &fields, int i)
{
    return QString::fromUtf8(fields.value(i)).toUtf8();
}

QByteArray modelOfHw(const QByteArrayList &f)
{
    const QByteArray model = field(f, 0);
    const QByteArray module = field(f, 2);
    if (model == "Brennix_3")
        return "hw 3.0";
    if (model == "Yarvex")
        return "hw 5.0";
    if (model != "Brennix_4" && model != "Brennix_4_mini")
        return "hw 0.0";
    if (module.isEmpty() || module == "SIMCOM")
        return "hw 4.0";
    if (module == "QTL2" || module == "SIMCOM2")
        return "hw 4.1";
    return "hw 0.0";
}

QByteArray modelOfAnswer(int kind, const QByteArray &line, const QByteArray &prefix)
{
    const QByteArrayList f = line.mid(prefix.size()).split(',');
    switch (kind) {
    case 0:
        return modelOfHw(f);
    case 1:
        return "fw " + QByteArray::number(quint16(f.value(3).toInt()));
    case 2:
        return "id " + QByteArray::number(f.value(1).toInt());
    case 3:
        return "cmd " + field(f, 0);
    case 4:
        return "exec";
    default: {
        const QByteArray result = field(f, 1);
        return result == "INVALID REQUEST" || result == "ERROR PERMISION" ? "password 0" : "password 1";
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzSetUp(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 16384)
        return 0;
    const int kind = data[0] % 9;
    const QByteArray reply(reinterpret_cast<const char *>(data + 1), int(size - 1));

    CReceiver receiver;
    std::unique_ptr<IBrennixWorker> worker(createWorker(&receiver));
    QFakeExchanger link;
    worker->setExchanger(&link);
    worker->setPassword(QStringLiteral("1234"));

    // Single-line commands by kind, with the prefix of their answer; the
    // password change stands last.
    const char *const prefixes[] = {"$HW:", "$SW:", "+RESP:", "+RESP:", "+RESP:"};
    switch (kind) {
    case 0: worker->requestHwVersion(); break;
    case 1: worker->requestSwVersion(); break;
    case 2: worker->requestTrackerId(); break;
    case 3: worker->sendCommand(QStringLiteral("SMSD"), QString()); break;
    case 4: worker->sendExecuteCommand(QStringLiteral("SRBT"), QString()); break;
    case 5: worker->requestStat(0x1D00, 0, 0); break;
    case 6: worker->requestLd(); break;
    case 7: worker->sendLdBlock(0, QByteArray(16, 'b')); break;
    default: worker->setUserPassword(QStringLiteral("4321")); break;
    }
    link.deliverNow(reply);

    if (kind >= 5 && kind <= 7) {
        fuzzCheck(receiver.calls.size() <= 1, "a multi-line command is answered at most once");
        return 0;
    }
    const QByteArray prefix = kind == 8 ? QByteArray("+RESP:SUPW") : QByteArray(prefixes[kind]);
    QByteArrayList expected;
    for (const QByteArray &line : frameLines(reply)) {
        if (line.startsWith(prefix)) {
            expected << modelOfAnswer(kind, line, prefix);
            break;
        }
    }
    fuzzCheckEqual(receiver.calls, expected, "the first line with the prefix is the answer, read as the model reads it");
    return 0;
}
