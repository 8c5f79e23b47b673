#include "controller/StateBluetoothScan.h"

#include <QtDebug>

#include "app/IGui.h"
#include "controller/QBrennixConfig.h"
#include "controller/StateReadyWork.h"
#include "link/QAnswerBuffer.h"

namespace {

const QString kModeCommand = QStringLiteral("BTCF");
const QString kScanCommand = QStringLiteral("BLSCN");
const int kScanMode = 1;

// The battery arrives in hundredths of a volt; a field that is not a whole
// number is left empty, since any figure shown for it would be invented.
QString batteryText(const QString &hundredths)
{
    bool ok = false;
    const int value = hundredths.toInt(&ok, 10);
    return ok ? QString::number(value / 100.0, 'f', 2) : QString();
}

} // namespace

StateBluetoothScan::StateBluetoothScan(QBrennixConfig *owner)
    : StateBase(owner, QStringLiteral("STATE_BLUETOOTH_SCAN"))
{
    settleTimer.setSingleShot(true);
    settleTimer.setTimerType(Qt::PreciseTimer);
    settleTimer.setInterval(kModeSettleMs);
    QObject::connect(&settleTimer, &QTimer::timeout, [this] { startScan(true); });
}

void StateBluetoothScan::onEnter()
{
    savedMode = -1;
    modeWrites = 0;
    gaveUp = false;
    restoreSent = false;
    owner->worker->sendCommand(kModeCommand, QString());
}

void StateBluetoothScan::onExit()
{
    settleTimer.stop();
    // A lost link or new device settings leave no chance to write the mode
    // back; the user has to know the tracker stays in the scanning mode.
    if (savedMode != -1 && !restoreSent)
        qWarning() << "Bluetooth module mode is not restored, it stays in mode 1 instead of: "
                   << savedMode;
}

void StateBluetoothScan::onBrennixCommand(const QString &cmd, const QAnswerBuffer &answer)
{
    if (cmd == kModeCommand)
        handleBtcfAnswer(answer);
    else if (cmd == kScanCommand)
        handleBlscnAnswer(answer);
    else
        qWarning() << "Got wrong type command: " << cmd;
}

void StateBluetoothScan::onBluetoothScanModeChanged(bool mode)
{
    if (mode)
        return;
    if (savedMode != -1) {
        owner->worker->sendCommand(kModeCommand, QString::number(savedMode));
        restoreSent = true;
    }
    owner->setState(owner->stateReadyWork);
}

void StateBluetoothScan::startScan(bool force)
{
    const QString filter = owner->gui->getBluetoothFilter();
    if (!force && filter == lastFilter) {
        owner->worker->sendCommand(kScanCommand, QString());
        return;
    }
    lastFilter = filter;
    owner->gui->clearBluetoothDevices();
    owner->worker->sendCommand(kScanCommand, filter.isEmpty() ? QStringLiteral("1")
                                                              : QStringLiteral("1,") + filter);
}

void StateBluetoothScan::handleBtcfAnswer(const QAnswerBuffer &answer)
{
    for (const CAnswerLine &line : answer.lines) {
        const QString name = line.paramString(0);
        bool isNumber = false;
        const int mode = line.paramInt(1, &isNumber);
        qWarning() << name;
        if (!isNumber) {
            // Taken as a mode, a missing or garbled value would start a scan
            // the module cannot run, or restore a mode it never had.
            qWarning() << "Bluetooth module mode is not a number: " << line.paramString(1);
            continue;
        }
        qWarning() << mode;
        if (name != kModeCommand)
            continue;
        if (mode == kScanMode) {
            settleTimer.start();
            continue;
        }
        if (savedMode == -1)
            savedMode = mode;
        qWarning() << "Bluetooth module of device must be switch to another mode (current mode: "
                   << mode << ")";
        if (gaveUp)
            continue;
        // A module that never reports the scanning mode would otherwise be
        // written to for as long as the page stays open.
        if (modeWrites >= kMaxModeWrites) {
            gaveUp = true;
            qWarning() << "Bluetooth module does not switch to mode 1";
            continue;
        }
        ++modeWrites;
        owner->worker->sendCommand(kModeCommand, QString::number(kScanMode));
    }
}

void StateBluetoothScan::handleBlscnAnswer(const QAnswerBuffer &answer)
{
    bool scanAnswered = false;
    for (const CAnswerLine &line : answer.lines) {
        const QString name = line.paramString(0);
        const QStringList values = line.paramsFrom(1);
        qWarning() << name;
        qWarning() << values << values.size();
        if (name != kScanCommand)
            continue;
        scanAnswered = true;
        for (const QString &value : values) {
            const QStringList parts = value.split(QLatin1Char(':'), Qt::KeepEmptyParts);
            // An empty number names no device; on the page its row would be
            // taken for the free row and overwritten by the next device.
            if (parts.size() != 2 || parts.at(0).isEmpty())
                continue;
            const QStringList levels = parts.at(1).split(QLatin1Char('/'));
            owner->gui->appendBluetoothDevice(parts.at(0), levels.at(0), batteryText(levels.value(1)));
        }
    }
    // One poll per answer keeps a single command outstanding.
    if (scanAnswered)
        startScan(false);
}
