/*
 * Builds test images in two layers. CPayloadBuilder appends encoded items to one byte array, its
 * typed methods all going through item; sector then wraps such a payload in a ten-byte head and a
 * CRC, and put or writeRing places the sector in a file. Each file operation opens the path
 * afresh, so nothing but the path is kept between calls.
 */
#include "CSdBoxImage.h"

#include <QFile>

QByteArray CPayloadBuilder::varint(quint32 value)
{
    if (value < 0x80)
        return varint(value, 1);
    if (value < 0x4000)
        return varint(value, 2);
    return varint(value, 4);
}

// The low bits tell the form: 0 for one byte, 01 for two, 11 for four. For example 200 in two
// bytes is 200 * 4 + 1 = 0x321, stored as 21 03. The four-byte form has room for 30 bits; higher
// bits are lost.
QByteArray CPayloadBuilder::varint(quint32 value, int size)
{
    switch (size) {
    case 1:
        return littleEndian(value << 1, 1);
    case 2:
        return littleEndian((value << 2) | 1u, 2);
    default:
        return littleEndian((value << 2) | 3u, 4);
    }
}

QByteArray CPayloadBuilder::littleEndian(quint32 value, int size)
{
    QByteArray bytes;
    for (int i = 0; i < size; ++i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
    return bytes;
}

CPayloadBuilder &CPayloadBuilder::item(int type, quint32 parameter, const QByteArray &data)
{
    // The type must stay below 64 to keep clear of the parameter, and the parameter below 1 << 24
    // to fit the 30 bits of a varint. The length counts the type word and data but not itself:
    // flag(4, 1) has the type word 4 + 64 = 68 and becomes 02 88.
    const QByteArray typeWord = varint(quint32(type) | (parameter << 6));
    m_bytes += varint(quint32(typeWord.size() + data.size()));
    m_bytes += typeWord;
    m_bytes += data;
    return *this;
}

CPayloadBuilder &CPayloadBuilder::raw(const QByteArray &bytes)
{
    m_bytes += bytes;
    return *this;
}

CPayloadBuilder &CPayloadBuilder::time(quint32 secondsSince2010)
{
    return item(0, 0, littleEndian(secondsSince2010, 4));
}

CPayloadBuilder &CPayloadBuilder::coordinates(quint32 latitudeRaw, quint32 longitudeRaw)
{
    return item(1, 0, littleEndian(latitudeRaw, 4) + littleEndian(longitudeRaw, 4));
}

CPayloadBuilder &CPayloadBuilder::motion(quint8 flags, quint8 reason, quint16 speedRaw, quint16 course)
{
    return item(2, 0, littleEndian(flags, 1) + littleEndian(reason, 1) + littleEndian(speedRaw, 2)
                          + littleEndian(course, 2));
}

CPayloadBuilder &CPayloadBuilder::altitude(quint32 value, int bytes)
{
    return item(3, 0, littleEndian(value, bytes));
}

CPayloadBuilder &CPayloadBuilder::flag(int type, quint32 value)
{
    return item(type, value, QByteArray());
}

// The number of values is not checked against the mask, so the caller must pass one value for each
// set bit.
CPayloadBuilder &CPayloadBuilder::group(int type, quint32 mask, const QList<quint32> &values, int elementSize)
{
    QByteArray data;
    for (quint32 value : values)
        data += littleEndian(value, elementSize);
    return item(type, mask, data);
}

CPayloadBuilder &CPayloadBuilder::imei(const QByteArray &text)
{
    return item(19, 0, text);
}

quint16 CSdBoxImage::crc16(const QByteArray &bytes)
{
    quint16 crc = 0;
    for (char c : bytes) {
        // Without the cast a byte from 0x80 up could be sign-extended and disturb the high half of
        // the CRC.
        crc ^= quint8(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
    }
    return crc;
}

QByteArray CSdBoxImage::sector(quint32 word, const QByteArray &payload, int declaredLength)
{
    const int length = declaredLength >= 0 ? declaredLength : payload.size();
    QByteArray bytes(kSectorSize, '\0');
    QByteArray head = CPayloadBuilder::littleEndian(0x32AF, 2) + CPayloadBuilder::littleEndian(quint32(length), 2)
                      + CPayloadBuilder::littleEndian(word, 4) + QByteArray(2, '\x5A');
    // The head is 10 bytes, so up to 502 payload bytes are copied and the sector keeps its size.
    head += payload.left(kSectorSize - head.size());
    bytes.replace(0, head.size(), head);
    const int covered = 10 + length;
    // A length of 500 puts the CRC in the last two bytes, 510 and 511; from 501 on none is
    // written. A declared length shorter than the payload makes the CRC overwrite payload bytes.
    if (covered + 2 <= kSectorSize)
        bytes.replace(covered, 2, CPayloadBuilder::littleEndian(crc16(bytes.left(covered)), 2));
    return bytes;
}

QByteArray CSdBoxImage::samplePayload(quint32 word)
{
    // A cheap, fixed mix of the word so that every record differs.
    quint32 h = word * 2654435761u;
    h ^= h >> 15;
    const quint32 h2 = (h ^ 0x9E3779B9u) * 2246822519u;
    CPayloadBuilder b;
    b.time(400000000u + word * 10u);
    b.coordinates(2600000000u + (h & 0xFFFFF), 900000000u + (h2 & 0xFFFFF));
    b.motion(quint8(((h >> 3) & 0xF8) | (h & 3)), quint8(h >> 8), quint16(h2 % 15000), quint16(h % 360));
    b.altitude(quint32(h2 % 400), 2);
    b.flag(4, (h >> 4) & 1);
    b.flag(6, (h >> 5) & 7);
    b.group(7, 3, {12000 + (h % 2000), 4000 + (h2 % 200)}, 2);
    b.flag(27, h % 32);
    b.group(28, 3, {h % 20, 30 + h2 % 20}, 1);
    if (word % 4 == 0)
        b.group(8, 0x5, {h & 0xFFF, h2 & 0xFFF}, 2);
    // Mask 0x81F has bits 0 to 4 and 11 set, which matches the six values.
    if (word % 8 == 0)
        b.group(16, 0x81F, {h, h2, h ^ h2, h % 100000, h2 % 7, 42}, 4);
    if (word % 1024 == 0)
        b.imei("860000000000000");
    return b.bytes();
}

QByteArray CSdBoxImage::longLinePayload()
{
    struct GroupShape
    {
        int type;
        int values;
        int elementSize;
    };
    static const GroupShape groups[] = {{7, 2, 2},  {8, 4, 2},  {9, 4, 2},  {10, 4, 2},  {11, 5, 2}, {12, 5, 1},
                                        {13, 4, 2}, {14, 3, 2}, {16, 24, 4}, {17, 11, 4}, {28, 2, 1}};
    CPayloadBuilder b;
    b.motion(0xFF, 0xFF, 0xFFFF, 0xFFFF);
    for (int type : {4, 5, 6, 27})
        b.flag(type, 0xFF);
    for (const GroupShape &g : groups) {
        // Four-byte elements need their own case because shifting a 32-bit value by 32 is
        // undefined.
        const quint32 widest = g.elementSize == 4 ? 0xFFFFFFFFu : (1u << (8 * g.elementSize)) - 1;
        b.group(g.type, (1u << g.values) - 1, QVector<quint32>(g.values, widest).toList(),
                g.elementSize);
    }
    // The text item's own length (two bytes from 128 on) and type take 3.
    const int room = kMaxPayload - b.bytes().size() - 3;
    return b.imei(QByteArray(room, '\xFF')).bytes();
}

bool CSdBoxImage::create(qint64 sectors)
{
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.resize(sectors * kSectorSize);
}

bool CSdBoxImage::put(qint64 index, const QByteArray &bytes)
{
    // ReadWrite does not truncate, so sectors written earlier survive.
    QFile file(m_path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    return file.seek(index * kSectorSize) && file.write(bytes) == bytes.size();
}

bool CSdBoxImage::putRecord(quint32 word, const QByteArray &payload)
{
    return put(word & kIndexMask, sector(word, payload));
}

bool CSdBoxImage::writeRing(const QString &path, quint32 latestWord,
                            const std::function<QByteArray(quint32)> &payloadOf, int ringSectors)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // With latestWord 0x400005, sectors 0 to 5 get words 0x400000 to 0x400005, and sector 6 gets
    // word 6 from the pass before. With latestWord 5 there is no earlier pass, and the sectors
    // from 6 on stay holes.
    const quint32 latestIndex = latestWord & kIndexMask;
    const quint32 pass = latestWord & ~kIndexMask;
    constexpr int kBlockSectors = 4096;
    QByteArray block;
    qint64 blockStart = 0;
    auto flush = [&]() {
        if (block.isEmpty())
            return true;
        const bool ok = file.seek(blockStart * kSectorSize) && file.write(block) == block.size();
        block.clear();
        return ok;
    };
    for (qint64 index = 0; index < ringSectors; ++index) {
        quint32 word = 0;
        if (quint32(index) <= latestIndex)
            word = pass | quint32(index);
        else if (pass != 0)
            word = (pass | quint32(index)) - quint32(kRingSectors);
        else
            continue;   // never written: a hole
        // A block is written with one seek, so it must hold adjacent sectors; a gap forces out
        // what was gathered.
        if (!block.isEmpty() && blockStart + block.size() / kSectorSize != index && !flush())
            return false;
        if (block.isEmpty())
            blockStart = index;
        block += sector(word, payloadOf(word));
        if (block.size() >= kBlockSectors * kSectorSize && !flush())
            return false;
    }
    // The last block is usually partial and still has to be written; the resize then adds the
    // trailing holes.
    return flush() && file.resize(qint64(ringSectors) * kSectorSize);
}
