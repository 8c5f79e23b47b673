#pragma once

#include <QtGlobal>

namespace SDBox {

// Number writers for output lines: plain C-locale digits whatever the
// process locale, no padding. Each writes at out and returns the end.
char *writeUnsigned(char *out, quint32 value);
char *writeSigned(char *out, qint32 value);
// printf's "%.6g": six significant digits, the shorter of fixed and exponent
// notation, trailing zeros dropped.
char *writeGeneral6(char *out, double value);

constexpr int kMaxNumberText = 16;   // "-1.23457e+308", "-2147483648"

} // namespace SDBox
