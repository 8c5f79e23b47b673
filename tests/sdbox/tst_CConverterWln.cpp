/*
 * Checks the text line that CConverterWln makes from a decoded record. There are two roads to it:
 * convert takes a TRecord map, while writeLine fills a caller's buffer from a FlatRecord. Fixed
 * tables pin the expected text, and then generated payloads are sent down both roads, which must
 * agree byte for byte. The number writer is held against the C library's %.6g in the same way.
 * Random input comes from fixed seeds, so a failing case comes back on the next run.
 */
#include <QRandomGenerator>
#include <QtTest>

#include <cmath>
#include <cstdio>
#include <limits>

#include "CSdBoxImage.h"
#include "RecordText.h"
#include "sdbox/CConverterWln.h"
#include "sdbox/SDBoxNumberText.h"
#include "sdbox/SDBoxTlvReader.h"

using SDBox::TRecord;

namespace {

// Records carry typed values and the type matters to the converter, so u and i spell out whether a
// test value is a uint or an int.
QVariant u(quint32 value)
{
    return QVariant(uint(value));
}

QVariant i(int value)
{
    return QVariant(value);
}

TRecord rec(std::initializer_list<std::pair<const int, QVariant>> values)
{
    return TRecord(values);
}

// writeGeneral6 returns the position after its last character, so the length is the distance from
// the start of the buffer and no terminator is needed.
QByteArray general6(double value)
{
    char text[SDBox::kMaxNumberText];
    return QByteArray(text, int(SDBox::writeGeneral6(text, value) - text));
}

QByteArray printfGeneral6(double value)
{
    char text[64];
    const int length = std::snprintf(text, sizeof text, "%.6g", value);
    return QByteArray(text, length);
}

// The line written from slots, for the same payload the map path decodes.
QByteArray bulkLine(const QByteArray &payload)
{
    SDBox::FlatRecord flat;
    SDBox::TlvReader::decode(reinterpret_cast<const uchar *>(payload.constData()), payload.size(), flat);
    // The buffer is sized by maxLineLength before writing, as writeLine is given no size of its
    // own; the unused end is cut off afterwards.
    QByteArray line(CConverterWln::maxLineLength(flat), '\0');
    const char *end = CConverterWln().writeLine(flat, line.data());
    line.truncate(int(end - line.constData()));
    return line;
}

// A payload of random items: every type, parameters of every width, data of
// odd lengths and bytes, now and then a broken tail.
QByteArray randomPayload(QRandomGenerator &random)
{
    static const int types[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 27, 28, 21, 40};
    CPayloadBuilder builder;
    const int items = random.bounded(1, 14);
    for (int n = 0; n < items; ++n) {
        const int type = types[random.bounded(int(sizeof types / sizeof *types))];
        // One parameter in four may use the full 24 bits that fit beside the type. The others stay
        // below 64, which keeps the type word below 4096 and so in one or two bytes.
        const quint32 parameter = random.bounded(4) == 0 ? random.bounded(1u << 24) : random.bounded(0x40u);
        int length = random.bounded(0, 12);
        if (type == 19)
            length = random.bounded(0, 40);
        QByteArray data(length, '\0');
        for (char &c : data)
            c = char(random.bounded(256));
        // Half of the texts are redrawn as printable ASCII, since random bytes alone would seldom
        // give a readable text. The upper bound is exclusive, so 0x7E is the last character used.
        if (type == 19 && random.bounded(2) == 0)
            for (char &c : data)
                c = char(random.bounded(0x20, 0x7F));
        builder.item(type, parameter, data);
    }
    if (random.bounded(6) == 0)
        builder.raw(QByteArray(1, char(random.bounded(256))));
    return builder.bytes();
}

} // namespace

class tst_CConverterWln : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function, so QDEBUG set by valuesAreLoggedWhenAsked or
    // by the surrounding environment does not reach the others.
    void init() { qunsetenv("QDEBUG"); }

    void formatValue_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");

        QTest::addRow("unsigned") << u(12600) << "12600";
        QTest::addRow("largest unsigned") << u(0xFFFFFFFFu) << "4294967295";
        QTest::addRow("signed") << i(-5) << "-5";
        QTest::addRow("smallest signed") << i(std::numeric_limits<int>::min()) << "-2147483648";
        QTest::addRow("bytes") << QVariant(QByteArray("860000000000000")) << "\"860000000000000\"";
        QTest::addRow("UTF-8 bytes") << QVariant(QByteArray("Связь")) << QString::fromUtf8("\"Связь\"");
        // The lone 0xFF comes out as U+FFFD, which is the three bytes EF BF BD in UTF-8.
        QTest::addRow("invalid UTF-8") << QVariant(QByteArray("a\xFF")) << QString::fromUtf8("\"a\xEF\xBF\xBD\"");
        // The literal is split because \034 would be read as one octal escape, and the size 5 is
        // given because the array would otherwise end at the zero byte.
        QTest::addRow("text stops at a zero byte") << QVariant(QByteArray("12\0" "34", 5)) << "\"12\"";
        // A double, a string and an invalid variant all give empty text, not an error.
        QTest::addRow("double") << QVariant(1.5) << "";
        QTest::addRow("string") << QVariant(QStringLiteral("7")) << "";
        QTest::addRow("no value") << QVariant() << "";
    }

    void formatValue()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        QCOMPARE(CConverterWln().formatValue(value), text);
    }

    void convert_data()
    {
        QTest::addColumn<TRecord>("record");
        QTest::addColumn<QByteArray>("line");

        QTest::addRow("empty record") << TRecord() << QByteArray("REG;0;0;0;0;0;0;;;;;\r\n");
        // The header does not follow key order: longitude (key 2) comes before latitude (key 1),
        // and altitude (key 3) after speed and course (11 and 12). Key 6 is a bit mask: 5 has bits
        // 0 and 2 set and gives in1:1,in3:1.
        QTest::addRow("a full header and items")
            << rec({{0, u(1262304000)}, {1, 55.755826}, {2, 37.617300}, {11, i(60)}, {12, i(180)}, {3, u(150)},
                    {4, i(1)}, {6, i(5)}, {8, u(12600)}, {14, i(9)}})
            << QByteArray("REG;1262304000;37.6173;55.7558;60;180;150;ign_state:1,in1:1,in3:1,v_in:12600,SATS:9;;;;\r\n");
        // Only the low three bits name an input. 8 has none of them, so it gives the same in1:0 as
        // 0 does.
        QTest::addRow("no input bit") << rec({{6, i(8)}}) << QByteArray("REG;0;0;0;0;0;0;in1:0;;;;\r\n");
        QTest::addRow("inputs off") << rec({{6, i(0)}}) << QByteArray("REG;0;0;0;0;0;0;in1:0;;;;\r\n");
        QTest::addRow("all inputs") << rec({{6, i(7)}}) << QByteArray("REG;0;0;0;0;0;0;in1:1,in2:1,in3:1;;;;\r\n");
        QTest::addRow("input 2 among others") << rec({{5, i(0)}, {6, i(2)}, {7, i(3)}})
                                              << QByteArray("REG;0;0;0;0;0;0;stop_state:0,in2:1,ant_state:3;;;;\r\n");
        QTest::addRow("text in quotes") << rec({{16, QByteArray("860000000000000")}})
                                        << QByteArray("REG;0;0;0;0;0;0;imei:\"860000000000000\";;;;\r\n");
        // The altitude is stored unsigned but printed as signed: 0xFFFFFFF6 is 2^32 - 10 and comes
        // out as -10.
        QTest::addRow("negative altitude") << rec({{3, u(0xFFFFFFF6u)}}) << QByteArray("REG;0;0;0;0;0;-10;;;;;\r\n");
        QTest::addRow("lowest altitude") << rec({{3, u(0x80000000u)}})
                                         << QByteArray("REG;0;0;0;0;0;-2147483648;;;;;\r\n");
        QTest::addRow("largest time") << rec({{0, u(0xFFFFFFFFu)}}) << QByteArray("REG;4294967295;0;0;0;0;0;;;;;\r\n");
        // Six significant digits cannot hold 89.9999997, so it rounds up to 90.
        QTest::addRow("latitude rounds to 90") << rec({{1, 89.9999997}, {2, 179.9999995}})
                                               << QByteArray("REG;0;180;90;0;0;0;;;;;\r\n");
        QTest::addRow("smallest coordinate step")
            << rec({{1, 1 / 4294967295.0 * 90.0}, {2, 1 / 4294967295.0 * 180.0}})
            << QByteArray("REG;0;4.19095e-08;2.09548e-08;0;0;0;;;;;\r\n");
        // The format turns to an exponent below 0.0001, so 0.0001 itself is still written in fixed
        // form and 0.00001 becomes 1e-05.
        QTest::addRow("fixed and exponent limits") << rec({{1, 0.0001}, {2, 0.00001}})
                                                   << QByteArray("REG;0;1e-05;0.0001;0;0;0;;;;;\r\n");
        QTest::addRow("trailing zeros dropped") << rec({{1, 0.5}, {2, 100.0}}) << QByteArray("REG;0;100;0.5;0;0;0;;;;;\r\n");
        QTest::addRow("negative speed and course") << rec({{11, i(-3)}, {12, i(-1)}})
                                                   << QByteArray("REG;0;0;0;-3;-1;0;;;;;\r\n");
        // Keys without a name leave no trace, not even a comma. The list covers a gap between
        // named keys (10), the first key past them (83), a negative one and a far larger one.
        QTest::addRow("keys without a name") << rec({{10, u(1)}, {83, u(2)}, {-1, u(3)}, {200, u(4)}})
                                             << QByteArray("REG;0;0;0;0;0;0;;;;;\r\n");
        // A named key whose value has an unsuitable type keeps its name and separator and loses
        // just the value.
        QTest::addRow("a double where a number belongs") << rec({{8, 1.5}, {9, u(4100)}})
                                                         << QByteArray("REG;0;0;0;0;0;0;v_in:,vbat:4100;;;;\r\n");
        // Each key carries its own number as its value, so a swapped name shows up at once. Key 6
        // holds 6, bits 1 and 2, hence in2:1,in3:1; keys 11 and 12 go to the header, and key 10
        // yields nothing.
        QTest::addRow("every name")
            << [] {
                   TRecord r;
                   for (int key = 4; key <= 82; ++key)
                       r.insert(key, key == 16 ? QVariant(QByteArray("x")) : u(quint32(key)));
                   return r;
               }()
            << QByteArray("REG;0;0;0;11;12;0;ign_state:4,stop_state:5,in2:1,in3:1,ant_state:7,v_in:8,vbat:9,"
                          "reason:13,SATS:14,gsm_power:15,imei:\"x\",adc1:17,adc2:18,adc3:19,adc4:20,freq1:21,"
                          "freq2:22,freq3:23,freq4:24,counter1:25,counter2:26,counter3:27,counter4:28,"
                          "fueldata0:29,fueldata1:30,fueldata2:31,fueldata3:32,fueldata4:33,fueltemp0:34,"
                          "fueltemp1:35,fueltemp2:36,fueltemp3:37,fueltemp4:38,ts_data0:39,ts_data1:40,"
                          "ts_data2:41,ts_data3:42,acc_data_x:43,acc_data_y:44,acc_data_z:45,can_log_s:46,"
                          "can_log_a:47,can_log_b:48,can_log_c:49,can_log_d:50,can_log_e:51,can_log_f:52,"
                          "can_log_g:53,can_log_r:54,can_log_h:55,can_log_i:56,can_log_j:57,can_log_k:58,"
                          "can_log_n:59,can_log_o:60,can_log_p:61,can_log_u:62,can_log_v:63,can_log_wa:64,"
                          "can_log_wb:65,can_log_wc:66,can_log_wd:67,can_log_we:68,can_log_wf:69,can_log_wg:70,"
                          "can_log_wh:71,can_log_ta:72,can_log_tb:73,can_log_tc:74,can_log_td:75,can_log_te:76,"
                          "can_log_xa:77,can_log_xb:78,can_log_l:79,can_log_m:80,snr_min:81,snr_max:82;;;;\r\n");
    }

    void convert()
    {
        QFETCH(TRecord, record);
        QFETCH(QByteArray, line);
        CConverterWln converter;
        // Calling through the base class checks that the override is reached by way of the
        // interface.
        SDBox::IConverter &asInterface = converter;
        QCOMPARE(asInterface.convert(record), line);
    }

    // From payload bytes to the line, both roads: items in any order come
    // out in key order.
    void payloadToLine_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QByteArray>("line");

        using B = CPayloadBuilder;
        // The motion flags 0x39 split into ant_state 1 from the low two bits and SATS 7 from the
        // bits above bit 2. The raw speed 9876 is cut to 98, not rounded to 99. Time 0 becomes
        // 1262304000, the Unix time of the start of 2010.
        QTest::addRow("items in reverse key order")
            << B().group(28, 3, {10, 40}, 1).group(7, 1, {12600}, 2).flag(4, 1).motion(0x39, 5, 9876, 180)
                   .coordinates(0xFFFFFFFFu, 0).time(0).bytes()
            << QByteArray("REG;1262304000;0;90;98;180;0;ign_state:1,ant_state:1,v_in:12600,reason:5,SATS:7,"
                          "snr_min:10,snr_max:40;;;;\r\n");
        // The sum with 1262304000 is kept in 32 bits, so the largest raw time ends up one second
        // before the start of 2010.
        QTest::addRow("time wraps") << B().time(0xFFFFFFFFu).bytes() << QByteArray("REG;1262303999;0;0;0;0;0;;;;;\r\n");
        QTest::addRow("altitude bytes as signed") << B().altitude(0xFFFFFFF6u, 4).bytes()
                                                  << QByteArray("REG;0;0;0;0;0;-10;;;;;\r\n");
        QTest::addRow("text with a zero byte") << B().imei(QByteArray("35\0" "99", 5)).bytes()
                                               << QByteArray("REG;0;0;0;0;0;0;imei:\"35\";;;;\r\n");
    }

    void payloadToLine()
    {
        QFETCH(QByteArray, payload);
        QFETCH(QByteArray, line);
        // Both roads are compared with the literal line rather than with each other, so a mistake
        // they share would still be noticed.
        QCOMPARE(CConverterWln().convert(SDBox::TlvReader(payload).parseAll()), line);
        QCOMPARE(bulkLine(payload), line);
    }

    void generalFormatIsPrintfs_data()
    {
        QTest::addColumn<double>("value");
        // The raw values sit at the ends, around the middle and at a change of magnitude: as
        // latitudes, 47721 and 47722 lie just below and just above 0.001 degrees.
        for (quint32 raw : {0u, 1u, 2u, 47721u, 47722u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFF0u, 0xFFFFFFFEu,
                            0xFFFFFFFFu}) {
            QTest::addRow("latitude %u", raw) << raw / 4294967295.0 * 90.0;
            QTest::addRow("longitude %u", raw) << raw / 4294967295.0 * 180.0;
        }
        // These values lie where the format changes shape: the switch to an exponent below 0.0001
        // and from 1e6 up, and 999999.5, which reaches 1e+06 only through rounding. Negative zero,
        // three-digit exponents and the smallest subnormal are included too.
        for (double v : {0.0, -0.0, 1e-5, 9.99999e-5, 9.999995e-5, 0.0001, 123456.0, 999999.5, 1e6, 1234567.0,
                         -55.5, 1e300, -1.234567e-300, 5e-324})
            QTest::addRow("%.17g", v) << v;
    }

    void generalFormatIsPrintfs()
    {
        QFETCH(double, value);
        QCOMPARE(general6(value), printfGeneral6(value));
    }

    void generalFormatOverManyValues()
    {
        QRandomGenerator random(7);
        for (int n = 0; n < 200000; ++n) {
            // Odd rounds take the longitude scale and even ones the latitude scale.
            const double coordinate = random.generate() / 4294967295.0 * (n % 2 ? 180.0 : 90.0);
            QCOMPARE(general6(coordinate), printfGeneral6(coordinate));
            // Subtracting 0.5 gives both signs, and the scaling spreads the magnitudes from about
            // 2^-81 up to 2^78, far beyond coordinates.
            const double any = std::ldexp(random.generateDouble() - 0.5, random.bounded(-80, 80));
            QCOMPARE(general6(any), printfGeneral6(any));
        }
    }

    // The bulk road must give the bytes of the map road for whatever the
    // decoder can produce.
    void bulkLineEqualsMapLine()
    {
        QRandomGenerator random(2024);
        CConverterWln converter;
        for (int n = 0; n < 30000; ++n) {
            // The sample words 0 to 1999 include 0 and 1024, the two in that range that carry a
            // text item as well as both optional groups.
            const QByteArray payload = n < 2000 ? CSdBoxImage::samplePayload(quint32(n)) : randomPayload(random);
            const QByteArray expected = converter.convert(SDBox::TlvReader(payload).parseAll());
            const QByteArray actual = bulkLine(payload);
            // The comparison is done by hand so that a failure can show the payload in hex, which
            // is enough to repeat the case.
            if (actual != expected)
                QFAIL(qPrintable(QStringLiteral("payload %1\n map: %2\nbulk: %3")
                                     .arg(QString::fromLatin1(payload.toHex()), QString::fromUtf8(expected),
                                          QString::fromUtf8(actual))));
        }
    }

    void longestLineFitsItsBound()
    {
        // Every key at its widest, the text all invalid bytes.
        const QByteArray text(500, '\xFF');
        SDBox::FlatRecord flat;
        flat.setUnsigned(0, 0xFFFFFFFFu);
        // This prints as -1.23457e-300, 13 characters, with a sign on both the number and its
        // three-digit exponent.
        flat.setReal(1, -1.234567e-300);
        flat.setReal(2, -1.234567e-300);
        // As a signed altitude this prints as -2147483648, one character longer than the largest
        // unsigned value.
        flat.setUnsigned(3, 0x80000000u);
        for (int key = 4; key < SDBox::FlatRecord::kKeyCount; ++key) {
            if (key == 16)
                flat.setBytes(key, reinterpret_cast<const uchar *>(text.constData()), text.size());
            else if (key == 4 || key == 5 || key == 7 || (key >= 11 && key <= 15))
                flat.setSigned(key, std::numeric_limits<int>::min());
            else
                flat.setUnsigned(key, 0xFFFFFFFFu);
        }
        // This replaces the value the loop gave key 6; 7 sets the three input bits and so brings
        // out all three in entries. The bound is computed from the record, so it must come after
        // the last change.
        flat.setSigned(6, 7);
        const int bound = CConverterWln::maxLineLength(flat);
        QByteArray line(bound, '\0');   // exactly the bound: a write past it is caught
        const int length = int(CConverterWln().writeLine(flat, line.data()) - line.constData());
        QVERIFY2(length <= bound, qPrintable(QStringLiteral("%1 > %2").arg(length).arg(bound)));
        line.truncate(length);
        // Fitting the bound is not enough: the line must also match the one from the map road,
        // which takes no such bound.
        QCOMPARE(line, CConverterWln().convert(flat.toRecord()));
    }

    void valuesAreLoggedWhenAsked()
    {
        // The variable is set before the converter is created, so it is in place at whatever point
        // the converter looks at it.
        qputenv("QDEBUG", "1");
        // ignoreMessage also fails the test when the message does not arrive, so these two calls
        // are the check on the log. The text must match exactly, both spaces included.
        QTest::ignoreMessage(QtDebugMsg, "val:  QVariant(uint, 12600)");
        QTest::ignoreMessage(QtDebugMsg, "val:  QVariant(int, 9)");
        QCOMPARE(CConverterWln().convert(rec({{6, i(1)}, {8, u(12600)}, {14, i(9)}})),
                 QByteArray("REG;0;0;0;0;0;0;in1:1,v_in:12600,SATS:9;;;;\r\n"));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(tst_CConverterWln)
#include "tst_CConverterWln.moc"
