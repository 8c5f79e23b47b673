/*
 * Walks the edits in a fixed key order; commands added mid-walk wait for the next reset().
 */
#include "controller/CChangedSettings.h"

void CChangedSettings::reset()
{
    m_pos = 0;
    m_keys = m_values.keys();
}

void CChangedSettings::next(QString &cmd, QString &params)
{
    if (atEnd()) {
        cmd.clear();
        params.clear();
        return;
    }
    cmd = m_keys.at(m_pos++);
    params = m_values.value(cmd);
}
