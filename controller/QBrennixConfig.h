#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

#include "app/IBrennixConfig.h"
#include "app/SSwVersion.h"
#include "controller/CChangedSettings.h"
#include "controller/CTargetCommandList.h"
#include "controller/IBrennixWorker.h"
#include "controller/IBrennixWorkerReceiver.h"

class IGui;
class QBrennixAbstractExchanger;
class StateBase;
class StateBluetoothScan;
class StateCheckPassword;
class StateConsole;
class StateDeviceState;
class StateIdle;
class StateOwScan;
class StateReadDeviceInfo;
class StateReadSettings;
class StateReadyWork;
class StateUpdateFW;
class StateWaitConnection;
class StateWriteSettings;
struct SDeviceSettings;
struct SServerSettings;

// The centre of the tool: owns the state machine and the protocol worker,
// keeps what the current connection read, builds a link whenever device
// settings are applied, and hands every user action and every worker event to
// the current state.
class QBrennixConfig : public QObject, public IBrennixConfig, public IBrennixWorkerReceiver
{
    Q_OBJECT

public:
    // Builds the link for the device settings; the caller owns the result.
    typedef std::function<QBrennixAbstractExchanger *(const SDeviceSettings &,
                                                      const SServerSettings &)>
        TExchangerFactory;

    explicit QBrennixConfig(QObject *parent = nullptr);
    ~QBrennixConfig() override;

    // IBrennixConfig
    int init() override;
    void setGui(IGui *gui) override;
    void settingsChanged(const SDeviceSettings &device, const SServerSettings &server) override;
    void commandParamsChanged(QString cmd, QString params) override;
    void consoleModeChanged(bool on) override;
    void stateModeChanged(bool on) override;
    void bluetoothScanModeChanged(bool on) override;
    void owScanModeChanged(bool on) override;
    void sendRawCommand(QString text) override;
    void acceptSettings() override;
    void execCommand(QString cmd, QString params) override;
    void updateFw(QString fileName) override;
    void saveProfile(QString fileName) override;
    void loadProfile(QString fileName) override;
    void rescanOwBus() override;
    void passwordChanged() override;
    void setPassword(QString password) override;
    void convertSdBox(QString sdBoxFileName, QString wlnFileName) override;

    // IBrennixWorkerReceiver
    void connectionResult(bool ok) override;
    void disconnected() override;
    void errorAnswer() override;
    void hwVersion(const SHwVersion &hw) override;
    void swVersion(const SSwVersion &sw) override;
    void trackerId(const STrackerId &id) override;
    void commandAnswer(const QString &cmd, const QAnswerBuffer &answer) override;
    void gotExecuteCommand() override;
    void statAnswer(const QAnswerBuffer &answer) override;
    void rawData(const QByteArray &data) override;
    void ldRequestAnswer(const quint16 &blockSize) override;
    void ldSendAnswer() override;
    void setPasswordUserResult(bool ok) override;

    // The state switch: leaves the current state and enters next, even when
    // next is the current state.
    void setState(StateBase *next);
    StateBase *currentState() const { return current; }
    // One more single-shot timer; when it fires it calls onTimer of whatever
    // state is current then.
    void startStateTimer(quint16 milliseconds);

    // Tests put in links of their own (a fake, or a serial port on a
    // pseudo-terminal); the tool uses createExchanger.
    void setExchangerFactory(TExchangerFactory factory);

    // What the states work with; the transitions between them are drawn in
    // StateBase.h.
    StateIdle *stateIdle = nullptr;
    StateWaitConnection *stateWaitConnection = nullptr;
    StateReadDeviceInfo *stateReadDeviceInfo = nullptr;
    StateCheckPassword *stateCheckPassword = nullptr;
    StateReadSettings *stateReadSettings = nullptr;
    StateReadyWork *stateReadyWork = nullptr;
    StateConsole *stateConsole = nullptr;
    StateDeviceState *stateDeviceState = nullptr;
    StateBluetoothScan *stateBluetoothScan = nullptr;
    StateOwScan *stateOwScan = nullptr;
    StateWriteSettings *stateWriteSettings = nullptr;
    StateUpdateFW *stateUpdateFW = nullptr;

    IGui *gui = nullptr;
    IBrennixWorker *worker = nullptr;
    CTargetCommandList targetCommands;
    CChangedSettings changedSettings;
    // Each setting command's latest parameters joined by ",": from the
    // tracker's answers and from the pages' edits.
    QMap<QString, QString> deviceValues;
    quint16 hwType = 0;
    quint16 hwSubType = 0;
    int lastTrackerId = 0;
    SSwVersion lastSwVersion;
    // The work mode of the device settings last applied.
    int workMode = 0;
    // How long the wait for a connection pauses after a failed open.
    quint16 connectRetryMs = 10000;

private:
    void deleteStates();
    // False for an answer or failure of a command sent in an earlier visit
    // of a state: such a one is logged and kept from the current state.
    bool isForCurrentVisit();

    // Changed only by setState, so that every switch is logged and runs the
    // exit and entry of the two states.
    StateBase *current = nullptr;

    TExchangerFactory m_exchangerFactory;
    // Links replaced by newer ones and waiting for their deferred delete; the
    // destructor ends those still alive, with their port threads.
    QList<QPointer<QBrennixAbstractExchanger>> m_retiredExchangers;
    // Counts state entries. A state advances on the answers it gets, so an
    // answer of an earlier visit would start a second chain of commands.
    quint64 m_visit = 0;
};
