#include "sdbox/SDBoxSectorRecord.h"

#include "sdbox/SDBoxCrc16.h"

namespace SDBox {

namespace {

quint16 le16(const uchar *p)
{
    return quint16(p[0] | (p[1] << 8));
}

quint32 le32(const uchar *p)
{
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

} // namespace

bool SectorRecord::parseView(const uchar *bytes, qsizetype size, SectorView &view)
{
    if (size < kHeaderSize || le16(bytes) != kMagic)
        return false;
    const int length = le16(bytes + 2);
    if (length == 0 || length > kMaxPayload)
        return false;
    // The CRC must lie within what was read: a sector cut by the end of the
    // image is not a record.
    if (size < kHeaderSize + length + 2)
        return false;
    if (crc16Arc(bytes, kHeaderSize + length) != le16(bytes + kHeaderSize + length))
        return false;
    view.word = le32(bytes + 4);
    view.payload = bytes + kHeaderSize;
    view.payloadLength = length;
    return true;
}

bool SectorRecord::parse(const QByteArray &bytes)
{
    SectorView view;
    if (!parseView(reinterpret_cast<const uchar *>(bytes.constData()), bytes.size(), view))
        return false;
    m_word.setWord(view.word);
    m_payload = QByteArray(reinterpret_cast<const char *>(view.payload), view.payloadLength);
    return true;
}

} // namespace SDBox
