#include "sdbox/SDBoxNumberText.h"

#include <charconv>

namespace SDBox {

char *writeUnsigned(char *out, quint32 value)
{
    char digits[10];
    int count = 0;
    do {
        digits[count++] = char('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (count > 0)
        *out++ = digits[--count];
    return out;
}

char *writeSigned(char *out, qint32 value)
{
    if (value < 0) {
        *out++ = '-';
        return writeUnsigned(out, 0u - quint32(value));
    }
    return writeUnsigned(out, quint32(value));
}

char *writeGeneral6(char *out, double value)
{
    // to_chars with a precision is defined as printf in the C locale, so a
    // user's locale never turns the decimal point into a comma.
    return std::to_chars(out, out + kMaxNumberText, value, std::chars_format::general, 6).ptr;
}

} // namespace SDBox
