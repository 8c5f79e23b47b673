/*
 * Turns one decoded record into a WLN line by two routes. convert() goes through a map of variants
 * and Qt strings, while writeLine() writes bytes straight from a slot record into the caller's
 * buffer, sized by maxLineLength(). Both take item names from one table and expand the input bits
 * separately, so a change to the format in one route has to be made in the other as well.
 */
#include "sdbox/CConverterWln.h"

#include <QDebug>
#include <QStringList>

#include <cstring>

#include "app/Log.h"
#include "sdbox/SDBoxNumberText.h"

namespace {

constexpr int kInputsKey = 6;

// Indexed by record key, so an entry added or dropped in the middle renames every later key. A
// nullptr entry keeps the key out of the items: keys 11 and 12, for example, are printed in the
// header instead.
constexpr const char *kNames[SDBox::FlatRecord::kKeyCount] = {
    nullptr, nullptr, nullptr, nullptr,                          // 0-3: header
    "ign_state", "stop_state", nullptr, "ant_state",             // 4-7 (6: inputs)
    "v_in", "vbat", nullptr, nullptr, nullptr,                   // 8-12
    "reason", "SATS", "gsm_power", "imei",                       // 13-16
    "adc1", "adc2", "adc3", "adc4",                              // 17-20
    "freq1", "freq2", "freq3", "freq4",                          // 21-24
    "counter1", "counter2", "counter3", "counter4",              // 25-28
    "fueldata0", "fueldata1", "fueldata2", "fueldata3", "fueldata4",   // 29-33
    "fueltemp0", "fueltemp1", "fueltemp2", "fueltemp3", "fueltemp4",   // 34-38
    "ts_data0", "ts_data1", "ts_data2", "ts_data3",              // 39-42
    "acc_data_x", "acc_data_y", "acc_data_z",                    // 43-45
    "can_log_s", "can_log_a", "can_log_b", "can_log_c", "can_log_d", "can_log_e",
    "can_log_f", "can_log_g", "can_log_r", "can_log_h", "can_log_i", "can_log_j",
    "can_log_k", "can_log_n", "can_log_o", "can_log_p", "can_log_u", "can_log_v",
    "can_log_wa", "can_log_wb", "can_log_wc", "can_log_wd", "can_log_we", "can_log_wf",
    "can_log_wg", "can_log_wh", "can_log_ta", "can_log_tb", "can_log_tc", "can_log_td",
    "can_log_te", "can_log_xa", "can_log_xb", "can_log_l", "can_log_m",   // 46-80
    "snr_min", "snr_max",                                        // 81-82
};

// Uses the same number writer as writeLine, so both routes round alike. The length comes from the
// returned end, not from a terminator.
QString generalText(double value)
{
    char text[SDBox::kMaxNumberText];
    return QString::fromLatin1(text, int(SDBox::writeGeneral6(text, value) - text));
}

// The input bits as items: "in1:0" stands for no input at all.
QStringList inputItems(int bits)
{
    QStringList items;
    // Bits 5 give in1:1 and in3:1. Bits above the third are ignored, so 8 gives in1:0.
    if (bits & 1)
        items << QStringLiteral("in1:1");
    if (bits & 2)
        items << QStringLiteral("in2:1");
    if (bits & 4)
        items << QStringLiteral("in3:1");
    if (items.isEmpty())
        items << QStringLiteral("in1:0");
    return items;
}

// Names padded to 16 bytes: one fixed-size copy per item instead of a call
// that measures and copies; the line's bound leaves room for the padding.
constexpr int kPaddedName = 16;

struct PaddedNames
{
    char text[SDBox::FlatRecord::kKeyCount][kPaddedName];
    int length[SDBox::FlatRecord::kKeyCount];
};

constexpr PaddedNames makePaddedNames()
{
    // Zero-filled first, so whatever follows a name is padding. As this is evaluated at compile
    // time, a name longer than 16 characters fails to build instead of overrunning its row.
    PaddedNames names {};
    for (int key = 0; key < SDBox::FlatRecord::kKeyCount; ++key) {
        int n = 0;
        if (kNames[key])
            for (; kNames[key][n] != '\0'; ++n)
                names.text[key][n] = kNames[key][n];
        names.length[key] = n;
    }
    return names;
}

constexpr PaddedNames kPaddedNames = makePaddedNames();

// The bytes as UTF-8 text, up to a zero byte as Qt reads a byte array.
char *writeQuotedText(char *out, const uchar *data, int size)
{
    *out++ = '"';
    int length = 0;
    // One pass finds both the length and whether any byte is above 0x7F; plain ASCII is already
    // valid UTF-8 and needs no conversion.
    bool ascii = true;
    while (length < size && data[length] != 0) {
        ascii = ascii && data[length] < 0x80;
        ++length;
    }
    if (ascii) {
        std::memcpy(out, data, size_t(length));
        out += length;
    } else {
        // Invalid sequences become U+FFFD exactly as in the text path.
        const QByteArray text = QString::fromUtf8(reinterpret_cast<const char *>(data), length).toUtf8();
        // The text can grow here: bytes 41 FF 42 become 41 EF BF BD 42, five for three, which is
        // why the line bound allows three per input byte.
        std::memcpy(out, text.constData(), size_t(text.size()));
        out += text.size();
    }
    *out++ = '"';
    return out;
}

} // namespace

CConverterWln::CConverterWln() = default;

const char *CConverterWln::parameterName(int key)
{
    if (key < 0 || key >= SDBox::FlatRecord::kKeyCount)
        return nullptr;
    return kNames[key];
}

QString CConverterWln::formatValue(const QVariant &value)
{
    if (isDebugLogOn())
        qDebug() << "val: " << value;
    switch (value.userType()) {
    case QMetaType::UInt:
        return QString::number(value.toUInt());
    case QMetaType::Int:
        return QString::number(value.toInt());
    case QMetaType::QByteArray:
        return QLatin1Char('"') + QString::fromUtf8(value.toByteArray()) + QLatin1Char('"');
    // Any other type, a double included, gives an empty value, so its item ends at the colon.
    default:
        return QString();
    }
}

QByteArray CConverterWln::convert(const SDBox::TRecord &record)
{
    // Key 2 goes before key 1. A missing key prints as 0, and key 3 is reinterpreted as signed:
    // 4294967286 prints as -10.
    const QString header = QStringLiteral("REG;%1;%2;%3;%4;%5;%6;")
                               .arg(QString::number(record.value(0).toUInt()),
                                    generalText(record.value(2).toDouble()),
                                    generalText(record.value(1).toDouble()),
                                    QString::number(record.value(11).toInt()),
                                    QString::number(record.value(12).toInt()),
                                    QString::number(qint32(record.value(3).toUInt())));
    QStringList items;
    for (auto it = record.cbegin(); it != record.cend(); ++it) {
        if (it.key() == kInputsKey) {
            items << inputItems(it.value().toInt());
            continue;
        }
        const char *name = parameterName(it.key());
        if (name)
            items << QStringLiteral("%1:%2").arg(QLatin1String(name), formatValue(it.value()));
    }
    return QStringLiteral("%1%2;;;;\r\n").arg(header, items.join(QLatin1Char(','))).toUtf8();
}

int CConverterWln::maxLineLength(const SDBox::FlatRecord &record)
{
    // Header and every named item at their longest (under 1,900 bytes), room
    // for the padded name copies, and the text at three bytes per input
    // byte (each invalid byte may become U+FFFD).
    int bytes = 0;
    if (record.has(16))
        bytes = record.bytesSize(16);
    // Works out to 2304 plus three times the size of key 16: 2349 for 15 bytes, 2304 without that
    // key. Another key holding bytes would have to be counted here too.
    return kLongestLine - 3 * (SDBox::SectorRecord::kMaxPayload - bytes);
}

char *CConverterWln::writeLine(const SDBox::FlatRecord &record, char *out) const
{
    using SDBox::FlatRecord;
    std::memcpy(out, "REG;", 4);
    out += 4;
    // The has() checks give absent header keys the same zeros that convert() gets from an empty
    // variant.
    out = SDBox::writeUnsigned(out, record.has(0) ? record.unsignedValue(0) : 0u);
    *out++ = ';';
    out = SDBox::writeGeneral6(out, record.has(2) ? record.realValue(2) : 0.0);
    *out++ = ';';
    out = SDBox::writeGeneral6(out, record.has(1) ? record.realValue(1) : 0.0);
    *out++ = ';';
    out = SDBox::writeSigned(out, record.has(11) ? record.signedValue(11) : 0);
    *out++ = ';';
    out = SDBox::writeSigned(out, record.has(12) ? record.signedValue(12) : 0);
    *out++ = ';';
    out = SDBox::writeSigned(out, record.has(3) ? qint32(record.unsignedValue(3)) : 0);
    *out++ = ';';

    // Shared by all keys through the lambda's reference capture: a comma goes before each item
    // except the line's first, so none trails.
    bool first = true;
    record.forEachKey([&](int key) {
        if (key == kInputsKey) {
            const qint32 bits = record.signedValue(key);
            static const char inputs[3][6] = {"in1:1", "in2:1", "in3:1"};
            // Tracks this key alone, unlike first, so in1:0 is still written when other items
            // precede it.
            bool any = false;
            for (int bit = 0; bit < 3; ++bit) {
                if (!(bits & (1 << bit)))
                    continue;
                if (!first)
                    *out++ = ',';
                std::memcpy(out, inputs[bit], 5);
                out += 5;
                first = false;
                any = true;
            }
            if (!any) {
                if (!first)
                    *out++ = ',';
                std::memcpy(out, "in1:0", 5);
                out += 5;
                first = false;
            }
            return;
        }
        // Must come before the comma, or a nameless key would leave an empty item.
        if (!kNames[key])
            return;
        if (!first)
            *out++ = ',';
        first = false;
        // Copies all 16 bytes but advances by the name's length: after SATS, out moves 4 and the
        // colon overwrites the first padding byte. The buffer therefore needs room beyond the
        // visible text.
        std::memcpy(out, kPaddedNames.text[key], kPaddedName);
        out += kPaddedNames.length[key];
        *out++ = ':';
        switch (record.kind(key)) {
        case FlatRecord::Unsigned:
            out = SDBox::writeUnsigned(out, record.unsignedValue(key));
            break;
        case FlatRecord::Signed:
            out = SDBox::writeSigned(out, record.signedValue(key));
            break;
        case FlatRecord::Bytes:
            out = writeQuotedText(out, record.bytesData(key), record.bytesSize(key));
            break;
        // Nothing follows the colon, matching the empty string from formatValue().
        case FlatRecord::Real:
            break;
        }
    });
    // Six bytes without a terminator; the caller has to use the returned end as the length.
    std::memcpy(out, ";;;;\r\n", 6);
    return out + 6;
}
