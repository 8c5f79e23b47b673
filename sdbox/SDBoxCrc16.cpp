#include "sdbox/SDBoxCrc16.h"

#include <array>

namespace SDBox {

namespace {

using Tables = std::array<std::array<quint16, 256>, 8>;

// Table k gives the CRC of a byte followed by k zero bytes, so that eight
// bytes fold in at once (slicing by 8). Built by the compiler: conversion
// threads share the tables with no start-up race.
constexpr Tables makeTables()
{
    Tables tables {};
    for (unsigned byte = 0; byte < 256; ++byte) {
        unsigned crc = byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1u) ? (crc >> 1) ^ 0xA001u : crc >> 1;
        tables[0][byte] = quint16(crc);
    }
    for (int k = 1; k < 8; ++k)
        for (unsigned byte = 0; byte < 256; ++byte) {
            const unsigned previous = tables[k - 1][byte];
            tables[k][byte] = quint16((previous >> 8) ^ tables[0][previous & 0xFFu]);
        }
    return tables;
}

constexpr Tables kTables = makeTables();

} // namespace

quint16 crc16Arc(const uchar *data, qsizetype size)
{
    unsigned crc = 0;
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        const unsigned low = (crc ^ data[i]) & 0xFFu;
        const unsigned high = ((crc >> 8) ^ data[i + 1]) & 0xFFu;
        crc = kTables[7][low] ^ kTables[6][high] ^ kTables[5][data[i + 2]] ^ kTables[4][data[i + 3]]
              ^ kTables[3][data[i + 4]] ^ kTables[2][data[i + 5]] ^ kTables[1][data[i + 6]]
              ^ kTables[0][data[i + 7]];
    }
    for (; i < size; ++i)
        crc = (crc >> 8) ^ kTables[0][(crc ^ data[i]) & 0xFFu];
    return quint16(crc);
}

} // namespace SDBox
