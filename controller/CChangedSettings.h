#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// The edits the next apply writes: the latest parameters of each command, once,
// walked in ascending command order from a snapshot taken when a write starts.
class CChangedSettings
{
public:
    void setValue(const QString &cmd, const QString &params) { m_values.insert(cmd, params); }
    // Snapshot of the current command names, cursor on the first.
    void reset();
    bool atEnd() const { return m_pos >= m_keys.size(); }
    // The command at the cursor with its latest parameters (empty when it was
    // cleared since the snapshot), then the cursor moves on.
    void next(QString &cmd, QString &params);
    void clear() { m_values.clear(); }

    const QMap<QString, QString> &values() const { return m_values; }

private:
    QMap<QString, QString> m_values;
    int m_pos = 0;
    QStringList m_keys;
};
