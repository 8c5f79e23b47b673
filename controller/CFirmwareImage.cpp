/*
 * Loads a bounded image whole into memory, checks its magic, then hands it out in consecutive
 * blocks. setBlockSize() must come before nextBlock(), as the initial size of 0 yields only empty
 * blocks.
 */
#include "controller/CFirmwareImage.h"

#include <QFile>
#include <QFileInfo>
#include <QtDebug>
#include <QtEndian>

#include <cstring>

CFirmwareImage::CFirmwareImage(const QString &fileName)
    : m_fileName(fileName)
{
}

int CFirmwareImage::load()
{
    const QFileInfo info(m_fileName);
    // A missing file passes this test, so open() below reports it as LOAD_CANNOT_OPEN.
    if (info.exists() && (!info.isFile() || info.size() > kMaxFileSize))
        return LOAD_REFUSED;
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly))
        return LOAD_CANNOT_OPEN;
    // Read no more than the bound even if the file grew since it was looked at.
    m_data = file.read(kMaxFileSize + 1);
    m_header = nullptr;
    m_pos = 0;
    if (m_data.size() > kMaxFileSize) {
        m_data.clear();
        return LOAD_REFUSED;
    }
    if (m_data.size() < kHeaderSize)
        return LOAD_TOO_SHORT;
    m_header = m_data.constData();
    qDebug("Preamble: %x", qFromLittleEndian<quint32>(m_header));
    if (std::memcmp(m_header, "KDFW", 4) != 0)
        return LOAD_NO_MAGIC;
    return LOAD_OK;
}

QByteArray CFirmwareImage::nextBlock()
{
    if (m_pos >= size())
        return QByteArray();
    // With 600 bytes and 256-byte blocks, successive calls return 256, 256 and 88 bytes.
    const QByteArray block = m_data.mid(int(m_pos), m_blockSize);
    m_pos += quint32(block.size());
    return block;
}
