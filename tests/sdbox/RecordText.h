/*
 * Helpers for comparing decoded records in tests: one renders a record as text, the other compares
 * two records strictly, value types included.
 */
#pragma once

#include <QStringList>

#include "sdbox/SDBoxTRecord.h"

// A decoded record as readable text for failure messages: key=type:value.
inline QString recordText(const SDBox::TRecord &record)
{
    QStringList parts;
    for (auto it = record.cbegin(); it != record.cend(); ++it) {
        // Bytes go out as hex so that zero or invalid ones stay visible, and doubles with 17
        // digits so that two different values never print alike.
        const QVariant &v = it.value();
        const QString value = v.userType() == QMetaType::QByteArray ? QString::fromLatin1(v.toByteArray().toHex())
                              : v.userType() == QMetaType::Double   ? QString::number(v.toDouble(), 'g', 17)
                                                                    : v.toString();
        parts << QStringLiteral("%1=%2:%3").arg(it.key()).arg(QString::fromLatin1(v.typeName()), value);
    }
    return QLatin1Char('{') + parts.join(QLatin1Char(' ')) + QLatin1Char('}');
}

// Equal keys, equal value types and equal values.
inline bool sameRecord(const SDBox::TRecord &a, const SDBox::TRecord &b)
{
    if (a.keys() != b.keys())
        return false;
    for (auto it = a.cbegin(); it != a.cend(); ++it) {
        const QVariant &other = b.value(it.key());
        // The types are compared first because QVariant can find an int and a uint of the same
        // value equal.
        if (it.value().userType() != other.userType() || it.value() != other)
            return false;
    }
    return true;
}
