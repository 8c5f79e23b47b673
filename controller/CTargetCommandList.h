#pragma once

#include <QString>
#include <QStringList>

#include "app/SHwVersion.h"
#include "app/TCommandPageMap.h"

// The setting commands of the connected model, with the cursor the read of all
// settings walks. The per-model tables are constants shared by every list.
class CTargetCommandList
{
public:
    // The table of hardware type 3, 4 or 5; an empty table for any other type.
    static const TCommandPageMap &modelTable(quint16 hwType);

    // Takes the table of hw's type. An unknown type keeps the current table, so
    // a tracker that answers oddly once does not lose the pages of its model.
    void selectHardware(const SHwVersion &hw);

    void reset() { m_pos = 0; }
    bool atEnd() const { return m_pos >= m_keys.size(); }
    // The command at the cursor, then the cursor moves on; empty at the end.
    QString nextCommand();

    const TCommandPageMap &table() const { return m_table; }
    const QStringList &keys() const { return m_keys; }
    int pos() const { return m_pos; }

private:
    TCommandPageMap m_table;
    QStringList m_keys;
    int m_pos = 0;
};
