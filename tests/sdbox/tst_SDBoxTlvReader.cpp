/*
 * Checks how a record's payload, a chain of length, type and data items, is decoded into numbered
 * keys. Each row builds a payload, from literal bytes or with the builder, and names the exact
 * record it must give. The rows also fix what happens to damaged input: an item with too little
 * data is passed over and decoding goes on, while a broken length or type word ends it and keeps
 * what was decoded before. Separate tests cover the lifetime of the payload, large offsets,
 * logging and the bulk form that fills a reusable flat record.
 */
#include <QtTest>

#include "CSdBoxImage.h"
#include "RecordText.h"
#include "sdbox/SDBoxTlvReader.h"

using SDBox::TRecord;

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

QByteArray le(quint32 value, int size)
{
    return CPayloadBuilder::littleEndian(value, size);
}

// A value as the decoder stores it for each kind of key.
QVariant u(quint32 value)
{
    return QVariant(uint(value));
}

// Signed int is used for the motion fields and the flag values; times, altitudes and group values
// are unsigned.
QVariant i(int value)
{
    return QVariant(value);
}

// Only the two coordinates are stored as floating point.
QVariant d(double value)
{
    return QVariant(value);
}

TRecord rec(std::initializer_list<std::pair<const int, QVariant>> values)
{
    return TRecord(values);
}

} // namespace

class tst_SDBoxTlvReader : public QObject
{
    Q_OBJECT

private slots:
    void init() { qunsetenv("QDEBUG"); }

    void decode_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<TRecord>("expected");

        using B = CPayloadBuilder;

        // Byte strings straight from the format, not through the builder.
        QTest::addRow("time 0") << hex("0A0000000000") << rec({{0, u(1262304000)}});
        // The length byte 0x12 halves to 9: one type byte and 8 data bytes. Each coordinate is a
        // fraction of 0xFFFFFFFF, so all ones give the full 90 and 180.
        QTest::addRow("coordinates all ones") << hex("1202FFFFFFFFFFFFFFFF")
                                              << rec({{1, d(90.0)}, {2, d(180.0)}});
        // The first data byte 0x39 is 00111001 in binary: its low two bits give 1 for key 7, and
        // the bits from 3 up give 7 for key 14. Then comes 5 for key 13. Bytes 94 26 are 0x2694,
        // 9876, which is divided by 100 and cut to 98, and B4 00 is 180.
        QTest::addRow("motion") << hex("0E04390594 26B400")
                                << rec({{7, i(1)}, {14, i(7)}, {13, i(5)}, {11, i(98)}, {12, i(180)}});
        // The length 1 covers the type byte alone. 0x88 halves to 68, which is 4 + 1 * 64: type 4
        // in the low six bits and parameter 1 above them, so the value needs no data bytes.
        QTest::addRow("ignition in the parameter") << hex("0288") << rec({{4, i(1)}});
        QTest::addRow("empty payload") << QByteArray() << TRecord();

        // The stored number is the raw time plus 1262304000 in 32 bits, so 0xFFFFFFFF lands one
        // below the base.
        QTest::addRow("time wraps modulo 2^32") << B().time(0xFFFFFFFFu).bytes() << rec({{0, u(1262303999)}});
        QTest::addRow("time takes 4 of 6 bytes") << B().item(0, 0, le(5, 4) + hex("FFFF")).bytes()
                                                 << rec({{0, u(1262304005)}});
        QTest::addRow("coordinates") << B().coordinates(1, 0x80000000u).bytes()
                                     << rec({{1, d(1 / 4294967295.0 * 90.0)},
                                             {2, d(2147483648.0 / 4294967295.0 * 180.0)}});
        QTest::addRow("motion, every field at its top")
            << B().motion(0xFF, 0xFF, 0xFFFF, 0xFFFF).bytes()
            << rec({{7, i(3)}, {11, i(655)}, {12, i(65535)}, {13, i(255)}, {14, i(31)}});
        QTest::addRow("altitude of 2 bytes") << B().altitude(0xFFFF, 2).bytes() << rec({{3, u(65535)}});
        QTest::addRow("altitude of 4 bytes") << B().altitude(0xFFFFFFF6u, 4).bytes() << rec({{3, u(0xFFFFFFF6u)}});
        // An altitude takes as many bytes as the item has, up to 4. With none it is stored as 0,
        // which differs from the 5-byte item below that leaves the key out.
        QTest::addRow("altitude without bytes") << B().item(3, 0, {}).bytes() << rec({{3, u(0)}});
        QTest::addRow("altitude of 5 bytes stores nothing") << B().item(3, 0, le(1, 4) + le(0, 1)).bytes() << TRecord();
        // The parameter can be wider than a byte, but only its low 8 bits are kept: 0x1FF becomes
        // 0xFF.
        QTest::addRow("stop state") << B().flag(5, 0x1FF).bytes() << rec({{5, i(0xFF)}});
        QTest::addRow("inputs, parameter in a 4-byte type word") << B().flag(6, 0x12345).bytes()
                                                                 << rec({{6, i(0x45)}});
        QTest::addRow("gsm power") << B().flag(27, 17).bytes() << rec({{15, i(17)}});
        // The item's data looks like a time item of its own. It has to be stepped over as data, or
        // key 0 would first be set from it.
        QTest::addRow("flag data is skipped") << B().item(4, 1, hex("0A0000000000")).time(3).bytes()
                                              << rec({{4, i(1)}, {0, u(1262304003)}});
        QTest::addRow("text") << B().imei("860000000000000").bytes() << rec({{16, QByteArray("860000000000000")}});
        // An empty text is still stored, so the key is present with no bytes.
        QTest::addRow("empty text") << B().imei({}).bytes() << rec({{16, QByteArray("")}});
        QTest::addRow("a later item replaces") << B().time(1).time(2).bytes() << rec({{0, u(1262304002)}});

        // In a group the parameter is a bit mask: each set bit takes the next value from the data,
        // and its key is the group's first key plus the bit number.
        QTest::addRow("voltages") << B().group(7, 3, {12600, 4100}, 2).bytes() << rec({{8, u(12600)}, {9, u(4100)}});
        // Values are packed without gaps. Mask 5 has bits 0 and 2, so the second value goes to key
        // 19 and key 18 stays absent.
        QTest::addRow("adc 1 and 3") << B().group(8, 0x5, {1, 3}, 2).bytes() << rec({{17, u(1)}, {19, u(3)}});
        // The data ends before the mask does; the bit left without a value stores nothing, not
        // even a zero.
        QTest::addRow("adc, more bits than data") << B().group(8, 0x7, {1, 3}, 2).bytes()
                                                  << rec({{17, u(1)}, {18, u(3)}});
        QTest::addRow("freq 4") << B().group(9, 0x8, {65535}, 2).bytes() << rec({{24, u(65535)}});
        QTest::addRow("counters") << B().group(10, 0xF, {1, 2, 3, 4}, 2).bytes()
                                  << rec({{25, u(1)}, {26, u(2)}, {27, u(3)}, {28, u(4)}});
        QTest::addRow("fuel data 0 and 4") << B().group(11, 0x11, {7, 9}, 2).bytes()
                                           << rec({{29, u(7)}, {33, u(9)}});
        QTest::addRow("fuel temperatures, one byte each") << B().group(12, 0x1F, {1, 2, 3, 4, 255}, 1).bytes()
                                                          << rec({{34, u(1)}, {35, u(2)}, {36, u(3)}, {37, u(4)},
                                                                  {38, u(255)}});
        QTest::addRow("temperature sensors") << B().group(13, 0x9, {10, 40}, 2).bytes()
                                             << rec({{39, u(10)}, {42, u(40)}});
        QTest::addRow("accelerations are unsigned") << B().group(14, 0x7, {0xFFFF, 0x8000, 1}, 2).bytes()
                                                    << rec({{43, u(0xFFFF)}, {44, u(0x8000)}, {45, u(1)}});
        // Bits 0 and 23 are the ends of a 24-value block, keys 46 to 69. The second block goes on
        // at 70, so the two are numbered without a gap.
        QTest::addRow("first CAN block, first and last")
            << B().group(16, 0x800001, {0xFFFFFFFFu, 5}, 4).bytes() << rec({{46, u(0xFFFFFFFFu)}, {69, u(5)}});
        QTest::addRow("second CAN block, first and last") << B().group(17, 0x401, {1, 2}, 4).bytes()
                                                          << rec({{70, u(1)}, {80, u(2)}});
        QTest::addRow("signal to noise") << B().group(28, 3, {12, 48}, 1).bytes() << rec({{81, u(12)}, {82, u(48)}});
        QTest::addRow("group data past its mask is ignored") << B().group(7, 1, {12600, 4100}, 2).bytes()
                                                            << rec({{8, u(12600)}});
        QTest::addRow("odd byte of a 2-byte group is ignored")
            << B().item(7, 3, le(12600, 2) + hex("01")).bytes() << rec({{8, u(12600)}});

        // Bit 2 would map to key 10, outside the two voltages, so its value is dropped.
        QTest::addRow("bit above the voltages stays inside the group")
            << B().group(7, 0x7, {1, 2, 3}, 2).bytes() << rec({{8, u(1)}, {9, u(2)}});
        QTest::addRow("only bits above the group") << B().group(7, 0xC, {1, 2}, 2).bytes() << TRecord();
        // Bit 11 counted from key 70 would be key 81, which belongs to the signal to noise group.
        // It must not be written from here.
        QTest::addRow("bit 11 of the second CAN block") << B().group(17, 0x800, {1}, 4).bytes() << TRecord();
        QTest::addRow("signal to noise with 8 bits") << B().group(28, 0xFF, {1, 2, 3, 4, 5, 6, 7, 8}, 1).bytes()
                                                     << rec({{81, u(1)}, {82, u(2)}});

        // Three bytes are too few for a time. The item is left out whole, the earlier time stays,
        // and the flag after it is still decoded.
        QTest::addRow("short time stores nothing") << B().time(4).item(0, 0, hex("010203")).flag(4, 1).bytes()
                                                   << rec({{0, u(1262304004)}, {4, i(1)}});
        QTest::addRow("short coordinates store nothing") << B().item(1, 0, QByteArray(7, '\xFF')).flag(4, 1).bytes()
                                                         << rec({{4, i(1)}});
        QTest::addRow("short motion stores nothing") << B().item(2, 0, QByteArray(5, '\xFF')).flag(4, 1).bytes()
                                                     << rec({{4, i(1)}});

        // The length counts the type word and the data but not itself: 1 + 4 is 5 here, and 4 + 4
        // is 8 in the next row.
        QTest::addRow("2-byte length") << B().raw(CPayloadBuilder::varint(5, 2) + CPayloadBuilder::varint(0, 1)
                                                  + le(7, 4))
                                              .bytes()
                                       << rec({{0, u(1262304007)}});
        QTest::addRow("4-byte length and type")
            << B().raw(CPayloadBuilder::varint(8, 4) + CPayloadBuilder::varint(0, 4) + le(7, 4)).bytes()
            << rec({{0, u(1262304007)}});

        QTest::addRow("unknown type skipped, next decoded") << B().item(21, 0, hex("AABB")).flag(4, 1).bytes()
                                                            << rec({{4, i(1)}});
        QTest::addRow("unused types") << B().item(15, 0, hex("01")).item(18, 0, {}).item(20, 0, hex("02"))
                                             .item(26, 0, {}).item(29, 0, {}).item(63, 3, hex("03")).time(1)
                                             .bytes()
                                      << rec({{0, u(1262304001)}});

        // The lowest bit of 0x01 marks a longer length word, but the payload ends after this byte.
        QTest::addRow("length byte without its second half") << B().time(9).raw(hex("01")).bytes()
                                                             << rec({{0, u(1262304009)}});
        QTest::addRow("type word cut") << B().flag(4, 1).raw(hex("0803")).bytes() << rec({{4, i(1)}});
        // The length byte 0x14 halves to 10, while only 4 bytes follow it. The item is dropped and
        // not decoded from what is there.
        QTest::addRow("data past the payload") << B().flag(4, 1).raw(hex("1400010203")).bytes() << rec({{4, i(1)}});
        // A length of 0 cannot even hold a type word, so it closes the list and the flag behind it
        // is not decoded.
        QTest::addRow("zero byte ends the items") << B().flag(4, 1).raw(hex("00")).flag(5, 1).bytes()
                                                  << rec({{4, i(1)}});
        // The type word takes 2 bytes but the length allows 1. Decoding stops there, so the later
        // flag for key 5 is not stored.
        QTest::addRow("length shorter than the type word")
            << B().flag(4, 1).raw(CPayloadBuilder::varint(1, 1) + CPayloadBuilder::varint(6 | (300 << 6), 2))
                   .flag(5, 1).bytes()
            << rec({{4, i(1)}});
        // An offset added to a length this large must not be mistaken for one inside the payload.
        QTest::addRow("largest length") << B().flag(4, 1).raw(CPayloadBuilder::varint(0x3FFFFFFF, 4) + hex("08"))
                                               .bytes()
                                        << rec({{4, i(1)}});
    }

    void decode()
    {
        QFETCH(QByteArray, payload);
        QFETCH(TRecord, expected);

        SDBox::TlvReader reader(payload);
        const TRecord record = reader.parseAll();
        QVERIFY2(sameRecord(record, expected),
                 qPrintable(recordText(record) + QStringLiteral(" expected ") + recordText(expected)));
        // A second parse starts from an empty record again.
        QVERIFY(sameRecord(reader.parseAll(), expected));
    }

    void readerOverATemporaryPayload()
    {
        // The temporary byte array is gone once this statement ends, yet the parse comes later, so
        // the reader itself has to keep the bytes alive.
        SDBox::TlvReader reader(CPayloadBuilder().time(5).imei("12345").bytes());
        const TRecord record = reader.parseAll();
        QCOMPARE(record.value(0).toUInt(), 1262304005u);
        QCOMPARE(record.value(16).toByteArray(), QByteArray("12345"));
    }

    void itemsPastThe16BitRange()
    {
        CPayloadBuilder builder;
        for (int n = 0; n < 400; ++n)
            builder.item(21, 0, QByteArray(100, '\x11'));   // 40,400 bytes of skipped items
        // The text starts beyond byte 40,000 and is 40,000 bytes long, so the time item after it
        // lies past 65,535. Offsets held in 16 bits would wrap and miss it.
        builder.imei(QByteArray(40000, '7')).time(6);
        SDBox::TlvReader reader(builder.bytes());
        const TRecord record = reader.parseAll();
        QCOMPARE(record.value(16).toByteArray(), QByteArray(40000, '7'));
        QCOMPARE(record.value(0).toUInt(), 1262304006u);
    }

    void unknownTypeIsLogged()
    {
        qputenv("QDEBUG", "1");
        // The size in the message counts data bytes only: "ab" gives 2, and the parameter 5 is not
        // part of it.
        QTest::ignoreMessage(QtDebugMsg, "Unknown type: 21. Size: 2");
        QTest::ignoreMessage(QtDebugMsg, "Unknown type: 63. Size: 0");
        SDBox::TlvReader reader(CPayloadBuilder().item(21, 5, QByteArray("ab")).item(63, 0, {}).bytes());
        QVERIFY(reader.parseAll().isEmpty());
    }

    void bulkDecodeFillsSlots()
    {
        const QByteArray payload = CPayloadBuilder()
                                       .time(1)
                                       .coordinates(10, 20)
                                       .altitude(0xFFFFFFF6u, 4)
                                       .group(16, 3, {1, 2}, 4)
                                       .imei("abc")
                                       .flag(6, 5)
                                       .bytes();
        SDBox::FlatRecord flat;
        // Nothing in the payload writes key 40, so it can only disappear if decoding clears the
        // slots first. Without that, a reused record would mix values of two payloads.
        flat.setSigned(40, 9);   // left from an earlier record
        SDBox::TlvReader::decode(reinterpret_cast<const uchar *>(payload.constData()), payload.size(), flat);
        QVERIFY(!flat.has(40));
        // The bulk form is measured against the ordinary parse of the same bytes, so both have to
        // be changed together when a type is added.
        const TRecord expected = SDBox::TlvReader(payload).parseAll();
        QVERIFY2(sameRecord(flat.toRecord(), expected), qPrintable(recordText(flat.toRecord())));
        QCOMPARE(flat.kind(16), SDBox::FlatRecord::Bytes);
        // The text is taken by pointer and size, without relying on a terminating zero.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(flat.bytesData(16)), flat.bytesSize(16)), QByteArray("abc"));
    }
};

QTEST_GUILESS_MAIN(tst_SDBoxTlvReader)
#include "tst_SDBoxTlvReader.moc"
