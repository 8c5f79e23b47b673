#include "controller/StateUpdateFW.h"

#include <QtDebug>

#include "app/IGui.h"
#include "controller/IBrennixWorker.h"
#include "controller/QBrennixConfig.h"
#include "controller/StateReadyWork.h"

namespace {

// The window shows this one code for every failure of an update.
constexpr int kUpdateErrorCode = 0;

} // namespace

StateUpdateFW::StateUpdateFW(QBrennixConfig *owner)
    : StateBase(owner, QStringLiteral("STATE_UPDATE_FW"))
{
}

void StateUpdateFW::start(const QString &fileName)
{
    m_fileName = fileName;
    owner->setState(this);
}

void StateUpdateFW::onEnter()
{
    owner->gui->setLoading(true);
    m_blockOffset = 0;
    m_rebootSent = false;
    image.setFileName(m_fileName);
    const int result = image.load();
    if (result != CFirmwareImage::LOAD_OK) {
        qWarning() << "Firmware image cannot be loaded: " << m_fileName << " result: " << result;
        fail("Firmware update not started");
        return;
    }
    owner->worker->requestLd();
}

void StateUpdateFW::onLDRequest(const quint16 &blockSize)
{
    // Without a size the blocks would never advance: empty blocks for ever.
    if (blockSize == 0) {
        qWarning() << "Tracker announced no usable block size for: " << m_fileName;
        fail("Firmware update stopped before the first block");
        return;
    }
    image.setBlockSize(blockSize);
    sendNextBlock();
}

void StateUpdateFW::onLDSend()
{
    sendNextBlock();
}

void StateUpdateFW::onErrorAnswer()
{
    // The whole image is on the tracker; whether it restarts is unknown.
    if (m_rebootSent) {
        qWarning() << "Reboot not acknowledged after the whole image was sent: " << m_fileName;
        fail("Firmware update sent, reboot unconfirmed");
        return;
    }
    // The image's position is already past the block that failed.
    qWarning() << "Firmware exchange failed at offset: " << m_blockOffset << " of " << image.size();
    fail("Firmware update stopped, no reboot sent");
}

void StateUpdateFW::sendNextBlock()
{
    const quint32 offset = image.pos();
    const QByteArray block = image.nextBlock();
    if (offset < image.size()) {
        m_blockOffset = offset;
        owner->worker->sendLdBlock(offset, block);
        return;
    }
    qDebug() << "Fw is downloaded. Send reboot";
    m_rebootSent = true;
    owner->worker->sendExecuteCommand(QStringLiteral("SRBT"), QString());
}

void StateUpdateFW::fail(const char *reason)
{
    qWarning() << reason;
    owner->gui->showErrorDialog(kUpdateErrorCode);
    // The ready state turns the loading indicator off.
    owner->setState(owner->stateReadyWork);
}
