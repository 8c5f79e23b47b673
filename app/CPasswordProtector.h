#pragma once

#include <QByteArray>
#include <QString>

// Seals the device password for the settings file with a key that belongs to
// the user: 32 random bytes in a file of their own (mode 0600) beside the
// settings file, never inside it. Another user, a lost key or a damaged value
// cannot be opened, and the caller then falls back to the default password.
class CPasswordProtector
{
public:
    explicit CPasswordProtector(const QString &keyFileName);

    // The sealed form, or an empty array when no key could be read or made.
    QByteArray protect(const QString &password) const;
    // False when the value is not ours to open; password is left untouched.
    bool unprotect(const QByteArray &sealed, QString *password) const;

    QString keyFileName() const { return m_keyFileName; }

private:
    QByteArray readKey() const;
    QByteArray readOrCreateKey() const;

    QString m_keyFileName;
};
