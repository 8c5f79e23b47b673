#pragma once

#include <QByteArray>

#include "sdbox/SDBoxTRecord.h"

namespace SDBox {

// Turns one decoded record into one complete output line, line end included.
class IConverter
{
public:
    virtual ~IConverter() = default;
    virtual QByteArray convert(const TRecord &record) = 0;
};

} // namespace SDBox
