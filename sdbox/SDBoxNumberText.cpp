#include "sdbox/SDBoxNumberText.h"

#include <charconv>

namespace SDBox {

namespace {

constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                          "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                          "8081828384858687888990919293949596979899";

} // namespace

char *writeUnsigned(char *out, quint32 value)
{
    int length = 1;
    for (quint32 limit = 10; length < 10 && value >= limit; limit *= 10)
        ++length;
    // Two digits at a time from the right, straight into place.
    char *p = out + length;
    while (value >= 100) {
        const unsigned pair = (value % 100) * 2;
        value /= 100;
        *--p = kPairs[pair + 1];
        *--p = kPairs[pair];
    }
    if (value >= 10) {
        *--p = kPairs[value * 2 + 1];
        *--p = kPairs[value * 2];
    } else {
        *--p = char('0' + value);
    }
    return out + length;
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
