#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class QAnswerBuffer;
class QBrennixConfig;
struct SHwVersion;
struct SSwVersion;
struct STrackerId;

// The base of the controller's states. The controller turns every user action,
// every event of the worker and every expiry of its state timer into one call
// of the current state's handler; a handler a state does not override logs a
// warning and changes nothing, except a lost link, which goes back to waiting
// for a connection from any state.
//
// Every transition of the machine; only QBrennixConfig::setState performs
// them, and a handler that switches does so as its last step.
//
//   from                 event                                       to
//   -------------------  ------------------------------------------  -------------------
//   (init)               controller initialised                      StateIdle
//   any state            device settings applied                     StateWaitConnection
//   any state            link lost                                   StateWaitConnection
//   StateWaitConnection  link opened                                 StateReadDeviceInfo
//   StateWaitConnection  open failed (retried by the state timer)    StateWaitConnection*
//   StateReadDeviceInfo  tracker id answered ($HW, $SW came first)   StateCheckPassword
//   StateCheckPassword   password accepted                           StateReadSettings
//   StateCheckPassword   password refused, field changed             StateCheckPassword*
//   StateReadSettings    last setting answered, or none to read      StateReadyWork
//   StateReadyWork       console page shown                          StateConsole
//   StateReadyWork       live-state page shown                       StateDeviceState
//   StateReadyWork       Bluetooth-scan page shown                   StateBluetoothScan
//   StateReadyWork       1-Wire scan mode on, or 1-Wire rescan       StateOwScan
//   StateReadyWork       settings applied to the tracker             StateWriteSettings
//   StateReadyWork       firmware image chosen, not over the relay   StateUpdateFW
//                        (start(fileName))
//   StateReadyWork       password field changed                      StateCheckPassword
//   StateWriteSettings   last change answered, or queue empty        StateReadyWork
//   StateWriteSettings   a write failed on every attempt             StateReadyWork
//   StateConsole         console page hidden                         StateReadyWork
//   StateDeviceState     live-state page hidden                      StateReadyWork
//   StateBluetoothScan   page hidden (module's mode restored first)  StateReadyWork
//   StateOwScan          an answer lists a device, or page left      StateReadyWork
//   StateOwScan          console page shown                          StateConsole
//   StateOwScan          live-state page shown                       StateDeviceState
//   StateOwScan          Bluetooth-scan page shown                   StateBluetoothScan
//   StateOwScan          settings applied to the tracker             StateWriteSettings
//   StateUpdateFW        image sent, reboot ordered: link lost       StateWaitConnection
//   StateUpdateFW        image unreadable, no block size, or a       StateReadyWork
//                        block failed on every attempt
//
//   * stays without a switch: the state waits for the timer or the field.
// Every other event leaves the state as it is.
class StateBase
{
public:
    StateBase(QBrennixConfig *owner, const QString &name);
    virtual ~StateBase();

    const QString &displayName() const { return name; }

    virtual void onEnter();
    virtual void onExit();
    virtual void onTimer();
    virtual void connectionResult(bool ok);
    virtual void onDisconnected();
    virtual void onHwVersion(const SHwVersion &hw);
    virtual void onSwVersion(const SSwVersion &sw);
    virtual void onTrackerId(const STrackerId &id);
    virtual void onBrennixCommand(const QString &cmd, const QAnswerBuffer &answer);
    virtual void onCommandParamsChanged(const QString &cmd, const QString &params);
    virtual void onConsoleModeChanged(bool mode);
    virtual void onStateModeChanged(bool mode);
    virtual void onBluetoothScanModeChanged(bool mode);
    virtual void onOwScanModeChanged(bool mode);
    virtual void onOwRescan();
    virtual void onSendRawCommand(const QString &text);
    virtual void onRawData(const QByteArray &data);
    virtual void onAcceptSettings();
    virtual void onSendExecuteCommand(const QString &cmd, const QString &params);
    virtual void onGotExecuteCommand();
    virtual void onStatRequest(const QAnswerBuffer &answer);
    virtual void onUpdateFw(const QString &fileName);
    virtual void onLDRequest(const quint16 &blockSize);
    virtual void onLDSend();
    virtual void onSaveProfile(const QString &fileName);
    virtual void onLoadProfile(const QString &fileName);
    virtual void onSetPasswordUser(bool ok);
    virtual void onPasswordChanged();
    virtual void onSetPassword(const QString &password);
    // A command the state sent failed on every attempt. Without a handler the
    // state would wait for an answer that never comes.
    virtual void onErrorAnswer();
    // A command sent in an earlier visit of a state has been answered or has
    // failed; what it brought was kept from this state. A state that waits
    // for such a command to end learns it here.
    virtual void onEarlierCommandEnded();

protected:
    // The default of a handler the state does not override.
    void notDefined(const char *handlerText) const;

    QBrennixConfig *owner = nullptr;
    QString name;
};
