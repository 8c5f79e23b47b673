#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

// Record payloads item by item: a length, a type word (type | parameter << 6)
// and the data, lengths and type words as variable-length integers.
class CPayloadBuilder
{
public:
    // The shortest form of value: 1 byte below 128, 2 below 0x4000, else 4.
    static QByteArray varint(quint32 value);
    // value in a chosen form (1, 2 or 4 bytes), even where a shorter one fits.
    static QByteArray varint(quint32 value, int size);
    static QByteArray littleEndian(quint32 value, int size);

    CPayloadBuilder &item(int type, quint32 parameter, const QByteArray &data);
    CPayloadBuilder &raw(const QByteArray &bytes);

    CPayloadBuilder &time(quint32 secondsSince2010);
    CPayloadBuilder &coordinates(quint32 latitudeRaw, quint32 longitudeRaw);
    CPayloadBuilder &motion(quint8 flags, quint8 reason, quint16 speedRaw, quint16 course);
    CPayloadBuilder &altitude(quint32 value, int bytes);
    // Types 4, 5, 6 and 27: the value is the parameter, no data.
    CPayloadBuilder &flag(int type, quint32 value);
    // A bitmask group: the values of the set bits, packed from bit 0 up.
    CPayloadBuilder &group(int type, quint32 mask, const QList<quint32> &values, int elementSize);
    CPayloadBuilder &imei(const QByteArray &text);

    QByteArray bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// SD-box images: 512-byte sectors on a ring of 0x400000, each record in the
// sector its word's low 22 bits name, closed by a CRC-16/ARC.
class CSdBoxImage
{
public:
    static constexpr int kSectorSize = 512;
    static constexpr int kMaxPayload = 500;
    static constexpr int kRingSectors = 0x400000;
    static constexpr quint32 kIndexMask = 0x3FFFFF;

    // CRC-16/ARC computed bit by bit, apart from the tool's own table.
    static quint16 crc16(const QByteArray &bytes);

    // A whole sector holding the record; declaredLength replaces the payload
    // length field when not negative (the CRC then covers that many bytes
    // where they fit).
    static QByteArray sector(quint32 word, const QByteArray &payload, int declaredLength = -1);

    // A realistic record that varies with the word: time, position, motion,
    // voltages and sensors, now and then CAN values and a text.
    static QByteArray samplePayload(quint32 word);
    // A full 500-byte payload whose line is about as long as a line gets:
    // every group with every value at its widest, the flags at 255, and the
    // room left a text of invalid bytes (three output bytes each).
    static QByteArray longLinePayload();

    explicit CSdBoxImage(const QString &path) : m_path(path) {}

    // An image of that many sectors, all holes: nothing is written, so even
    // a whole ring takes no disk space.
    bool create(qint64 sectors);
    bool put(qint64 index, const QByteArray &bytes);
    // The record in its own sector.
    bool putRecord(quint32 word, const QByteArray &payload);

    // The ring as the tracker leaves it when latestWord is its newest record:
    // each sector holds the newest word of its index up to latestWord, or
    // stays a hole when none was written yet. Written front to back in large
    // blocks; the file is cut to ringSectors sectors.
    static bool writeRing(const QString &path, quint32 latestWord,
                          const std::function<QByteArray(quint32)> &payloadOf,
                          int ringSectors = kRingSectors);

    QString path() const { return m_path; }

private:
    QString m_path;
};
