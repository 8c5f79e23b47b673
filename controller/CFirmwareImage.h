#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// A firmware image file (.kdbin): a 20-byte header that starts with "KDFW",
// then the body. The tracker takes the whole file, header included, in
// blocks of the size it announces.
class CFirmwareImage
{
public:
    // Results of load.
    enum ELoad {
        LOAD_OK = 0,
        LOAD_CANNOT_OPEN = 1,
        LOAD_TOO_SHORT = 2,
        LOAD_NO_MAGIC = 3,
        // Not a regular file, or larger than any image: never read, since a
        // device or a pipe may never end and a huge file would be held whole.
        LOAD_REFUSED = 4,
    };

    static constexpr int kHeaderSize = 20;
    static constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;

    explicit CFirmwareImage(const QString &fileName = QString());

    void setFileName(const QString &fileName) { m_fileName = fileName; }
    const QString &fileName() const { return m_fileName; }

    int load();

    // The next blockSize bytes from pos (fewer at the end, none past it);
    // pos moves on by what is returned.
    QByteArray nextBlock();
    void setBlockSize(quint16 size) { m_blockSize = size; }
    quint16 blockSize() const { return m_blockSize; }
    quint32 pos() const { return m_pos; }
    quint32 size() const { return quint32(m_data.size()); }

private:
    QByteArray m_data;
    QString m_fileName;
    // The first bytes of m_data once they are known to hold a header.
    const char *m_header = nullptr;
    quint32 m_pos = 0;
    quint16 m_blockSize = 0;
};
