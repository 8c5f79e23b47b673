#pragma once

#include <QMap>
#include <QVariant>

namespace SDBox {

// One decoded record: value by key (0 to 82). The values are uint, int,
// double or QByteArray, fixed by the key.
using TRecord = QMap<int, QVariant>;

} // namespace SDBox
