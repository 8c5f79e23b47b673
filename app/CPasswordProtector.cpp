/*
 * Seals a password with libsodium's secretbox and opens it again, using a key kept in a file of
 * its own. Sealing may create that key, while opening only reads it, so a missing key is simply a
 * failure there. The sealed value is a tag followed by the base64 of nonce, authentication code
 * and ciphertext. No key is held between calls: each one reads the file anew.
 */
#include "app/CPasswordProtector.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>

#include <sodium.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Marks the sealed form and its layout, so a later layout can be told apart.
const QByteArray kSealedTag = QByteArrayLiteral("sbx1:");

bool sodiumReady()
{
    // Runs once per process, so a failed start of the library stays failed. sodium_init() also
    // returns 1 when it was already initialised, hence the test for >= 0.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

CPasswordProtector::CPasswordProtector(const QString &keyFileName)
    : m_keyFileName(keyFileName)
{
}

QByteArray CPasswordProtector::readKey() const
{
    QFile file(m_keyFileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Asks for one byte more than a key has, so that a longer file fails the size check instead of
    // passing as its first 32 bytes.
    const QByteArray key = file.read(crypto_secretbox_KEYBYTES + 1);
    if (key.size() != int(crypto_secretbox_KEYBYTES))
        return {};
    return key;
}

QByteArray CPasswordProtector::readOrCreateKey() const
{
    QByteArray key = readKey();
    if (!key.isEmpty())
        return key;

    // A missing or damaged key file is replaced: whatever it sealed is lost
    // either way, and the new key must never be readable by anyone else, so
    // it is written under mode 0600 and moved into place in one step.
    const QFileInfo info(m_keyFileName);
    if (!QDir().mkpath(info.absolutePath())) {
        qWarning() << "Cannot create the folder of the key file" << info.absolutePath();
        return {};
    }
    key.resize(crypto_secretbox_KEYBYTES);
    randombytes_buf(key.data(), size_t(key.size()));

    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    // In the same folder as the target, so the rename stays within one file system and replaces
    // the old key in a single step.
    const QByteArray temporary = target + ".new";
    ::unlink(temporary.constData());
    // O_EXCL insists on a new file, so the mode given here really applies. The unlink before it
    // clears a leftover that would otherwise make this call fail.
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        qWarning() << "Cannot create the key file" << info.absoluteFilePath();
        return {};
    }
    const bool written = ::write(fd, key.constData(), size_t(key.size())) == key.size();
    // Closed before the result of the write is judged, so the descriptor is released on failure
    // too.
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temporary.constData(), target.constData()) != 0) {
        ::unlink(temporary.constData());
        qWarning() << "Cannot write the key file" << info.absoluteFilePath();
        return {};
    }
    return key;
}

QByteArray CPasswordProtector::protect(const QString &password) const
{
    if (!sodiumReady())
        return {};
    const QByteArray key = readOrCreateKey();
    if (key.isEmpty())
        return {};

    const QByteArray plain = password.toUtf8();
    // Layout: 24 bytes of nonce, 16 of authentication code, then the ciphertext. A four-byte
    // password gives 44 bytes, which is 60 characters of base64 and 65 with the tag.
    QByteArray box(int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) + plain.size(), '\0');
    auto *nonce = reinterpret_cast<unsigned char *>(box.data());
    // A nonce must not repeat under one key, so each call draws a new one. Sealing the same
    // password twice therefore gives different values.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char *>(plain.constData()), size_t(plain.size()),
                          nonce, reinterpret_cast<const unsigned char *>(key.constData()));
    return kSealedTag + box.toBase64();
}

bool CPasswordProtector::unprotect(const QByteArray &sealed, QString *password) const
{
    if (!sodiumReady() || !sealed.startsWith(kSealedTag))
        return false;
    const QByteArray box = QByteArray::fromBase64(sealed.mid(kSealedTag.size()));
    const int overhead = int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES);
    // Exactly 40 bytes is valid: it is a sealed empty password.
    if (box.size() < overhead)
        return false;
    const QByteArray key = readKey();
    if (key.isEmpty())
        return false;

    QByteArray plain(box.size() - overhead, '\0');
    const auto *nonce = reinterpret_cast<const unsigned char *>(box.constData());
    // Checks the authentication code as well, so altered bytes or another key end here, before the
    // caller's password is written.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(plain.data()),
                                   nonce + crypto_secretbox_NONCEBYTES,
                                   size_t(box.size()) - crypto_secretbox_NONCEBYTES,
                                   nonce, reinterpret_cast<const unsigned char *>(key.constData())) != 0)
        return false;
    *password = QString::fromUtf8(plain);
    return true;
}
