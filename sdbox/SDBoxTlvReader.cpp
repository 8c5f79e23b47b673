/*
 * Walks a payload item by item and stores the fields it knows under fixed keys of a FlatRecord.
 * nextItem() reads the length and the type word through peekVarint() and moves the cursor past the
 * data; decodeItem() then picks the layout by type. The first unreadable item ends the walk
 * without a report, and the fields stored before it stay. parseAll() and decode() share this path
 * and differ in who owns the bytes and the record.
 */
#include "sdbox/SDBoxTlvReader.h"

#include <QDebug>

#include "app/Log.h"

namespace SDBox {

namespace {

// Seconds from 1970-01-01 to 2010-01-01, the tracker's epoch.
constexpr quint32 kEpochOffset = 1262304000u;

// Starts from the last byte, so 34 12 gives 0x1234. A length of 0 gives 0, and the result has room
// for four bytes at most.
quint32 littleEndian(const uchar *data, int length)
{
    quint32 value = 0;
    for (int i = length - 1; i >= 0; --i)
        value = (value << 8) | data[i];
    return value;
}

struct Group
{
    int firstKey;
    int keyCount;
    int elementSize;
};

// Bitmask groups by item type; keyCount 0: not a group.
constexpr Group groupOf(int type)
{
    // Bit n of an item's mask stands for firstKey + n. The key ranges must neither overlap nor
    // pass key 82, the last slot of a FlatRecord.
    switch (type) {
    case 7: return {8, 2, 2};
    case 8: return {17, 4, 2};
    case 9: return {21, 4, 2};
    case 10: return {25, 4, 2};
    case 11: return {29, 5, 2};
    case 12: return {34, 5, 1};
    case 13: return {39, 4, 2};
    case 14: return {43, 3, 2};
    case 16: return {46, 24, 4};
    case 17: return {70, 11, 4};
    case 28: return {81, 2, 1};
    default: return {0, 0, 0};
    }
}

} // namespace

TlvReader::TlvReader(const QByteArray &payload)
    : m_payload(payload)
    , m_data(reinterpret_cast<const uchar *>(m_payload.constData()))
    , m_size(m_payload.size())
    , m_logUnknown(true)
    , m_record(&m_own)
{
}

TlvReader::TlvReader(const uchar *data, int size, FlatRecord *record)
    : m_data(data)
    , m_size(size)
    , m_logUnknown(false)
    , m_record(record)
{
}

TRecord TlvReader::parseAll()
{
    m_record->clear();
    m_pos = 0;
    m_error = false;
    parseItems();
    // toRecord() copies the byte values, so the result stays valid after the reader and its
    // payload are gone.
    return m_record->toRecord();
}

void TlvReader::decode(const uchar *data, int size, FlatRecord &record)
{
    record.clear();
    TlvReader reader(data, size, &record);
    reader.parseItems();
}

void TlvReader::parseItems()
{
    quint32 typeWord = 0;
    const uchar *data = nullptr;
    int length = 0;
    while (nextItem(typeWord, data, length))
        decodeItem(typeWord, data, length);
}

int TlvReader::peekVarint(quint32 &value)
{
    if (m_error)
        return 0;
    if (m_pos >= m_size) {
        m_error = true;
        return 0;
    }
    const uchar first = m_data[m_pos];
    // The low bits of the first byte give the size: 0 means one byte, 01 two and 11 four. So 0A is
    // 5, and 91 01 is 0x0191 >> 2 = 100.
    if ((first & 1u) == 0) {
        value = first >> 1;
        return 1;
    }
    const int size = (first & 2u) ? 4 : 2;
    if (qint64(m_pos) + size > m_size) {
        m_error = true;
        return 0;
    }
    value = littleEndian(m_data + m_pos, size) >> 2;
    return size;
}

bool TlvReader::nextItem(quint32 &typeWord, const uchar *&data, int &length)
{
    // The length counts the type word as well: 0A 00 followed by four bytes is length 5, type 0
    // and 4 data bytes. A length smaller than its own type word ends the walk.
    quint32 itemLength = 0;
    const int lengthSize = peekVarint(itemLength);
    if (lengthSize == 0)
        return false;
    m_pos += lengthSize;

    const int typeSize = peekVarint(typeWord);
    if (typeSize == 0)
        return false;
    m_pos += typeSize;

    // 64-bit: a length near 2^30 must not wrap into a small or negative one.
    const qint64 dataLength = qint64(itemLength) - typeSize;
    if (dataLength < 0 || m_error)
        return false;
    if (m_pos + dataLength > m_size) {
        m_error = true;
        return false;
    }
    data = m_data + m_pos;
    length = int(dataLength);
    m_pos += length;
    return true;
}

void TlvReader::decodeItem(quint32 typeWord, const uchar *data, int length)
{
    // A type word has at most 30 bits, which leaves 24 for the parameter: just enough for the 24
    // keys of type 16.
    const int type = int(typeWord & 0x3Fu);
    const quint32 parameter = typeWord >> 6;

    // Items shorter than their type's fields store nothing: their fields
    // would otherwise be read from the next item or past the payload.
    switch (type) {
    case 0:
        if (length >= 4)
            m_record->setUnsigned(0, littleEndian(data, 4) + kEpochOffset);
        return;
    case 1:
        if (length >= 8) {
            // The raw values are unsigned fractions of full scale: 0xFFFFFFFF gives 90.0 here and
            // 180.0 below, and neither key can be negative.
            m_record->setReal(1, littleEndian(data, 4) / 4294967295.0 * 90.0);
            m_record->setReal(2, littleEndian(data + 4, 4) / 4294967295.0 * 180.0);
        }
        return;
    case 2:
        if (length >= 6) {
            // A first byte of 0x2B gives 3 for key 7 and 5 for key 14; bit 2 is not stored. The
            // division for key 11 drops the remainder, so 1234 becomes 12.
            m_record->setSigned(7, data[0] & 3);
            m_record->setSigned(11, int(littleEndian(data + 2, 2) / 100));
            m_record->setSigned(12, int(littleEndian(data + 4, 2)));
            m_record->setSigned(13, data[1]);
            m_record->setSigned(14, data[0] >> 3);
        }
        return;
    case 3:
        storeUnsigned(3, data, length);
        return;
    case 4:
        // The value sits in the type word itself, so the item needs no data.
        m_record->setSigned(4, int(parameter & 0xFFu));
        return;
    case 5:
        m_record->setSigned(5, int(parameter & 0xFFu));
        return;
    case 6:
        m_record->setSigned(6, int(parameter & 0xFFu));
        return;
    case 19:
        storeBytes(16, data, length);
        return;
    case 27:
        m_record->setSigned(15, int(parameter & 0xFFu));
        return;
    default:
        break;
    }

    const Group group = groupOf(type);
    if (group.keyCount > 0) {
        readMaskedFields(parameter, group.firstKey, group.keyCount, data, length, group.elementSize);
        return;
    }
    if (m_logUnknown && isDebugLogOn())
        qDebug("Unknown type: %d. Size: %d", type, length);
}

void TlvReader::readMaskedFields(quint32 mask, int firstKey, int keyCount, const uchar *data, int length,
                                 int elementSize)
{
    const int available = qMin(keyCount, length / elementSize);
    int taken = 0;
    // Only the group's own bits: a higher bit has no key in the group and
    // would store under a key of another group.
    for (int bit = 0; bit < keyCount && taken < available; ++bit) {
        // Absent fields take up no bytes: type 8 with mask 5 and four data bytes fills keys 17 and
        // 19.
        if (!(mask & (1u << bit)))
            continue;
        storeUnsigned(firstKey + bit, data + taken * elementSize, elementSize);
        ++taken;
    }
}

void TlvReader::storeUnsigned(int key, const uchar *data, int length)
{
    if (length > 4)
        return;
    m_record->setUnsigned(key, littleEndian(data, length));
}

void TlvReader::storeBytes(int key, const uchar *data, int length)
{
    m_record->setBytes(key, data, length);
}

} // namespace SDBox
