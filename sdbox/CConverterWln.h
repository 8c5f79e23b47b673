#pragma once

#include <QString>
#include <QVariant>

#include "sdbox/SDBoxFlatRecord.h"
#include "sdbox/SDBoxIConverter.h"
#include "sdbox/SDBoxSectorRecord.h"

// One WLN line per record: "REG;" with time, longitude, latitude, speed,
// course and altitude, then the other values as name:value items, ";;;;"
// and CR LF, in UTF-8.
class CConverterWln : public SDBox::IConverter
{
public:
    CConverterWln();

    QByteArray convert(const SDBox::TRecord &record) override;
    QString formatValue(const QVariant &value);

    // The same line from a record in slots, written at out; returns its end.
    // out must have room for maxLineLength(record) bytes.
    char *writeLine(const SDBox::FlatRecord &record, char *out) const;
    static int maxLineLength(const SDBox::FlatRecord &record);
    // maxLineLength of any record a sector can hold: the text is at most a
    // whole payload.
    static constexpr int kLongestLine = 2304 + 3 * SDBox::SectorRecord::kMaxPayload;

    // The parameter name of a key; nullptr for the header keys, key 6 and
    // keys without a name.
    static const char *parameterName(int key);
};
