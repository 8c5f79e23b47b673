#include "controller/StateUpdateFW.h"

#include "controller/QBrennixConfig.h"

StateUpdateFW::StateUpdateFW(QBrennixConfig *owner)
    : StateBase(owner, QStringLiteral("STATE_UPDATE_FW"))
{
}

void StateUpdateFW::start(const QString &fileName)
{
    m_fileName = fileName;
    owner->setState(this);
}
