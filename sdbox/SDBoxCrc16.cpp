#include "sdbox/SDBoxCrc16.h"

#include <array>

namespace SDBox {

namespace {

// Built by the compiler: conversion threads share it with no start-up race.
constexpr std::array<quint16, 256> makeTable()
{
    std::array<quint16, 256> table {};
    for (unsigned byte = 0; byte < 256; ++byte) {
        unsigned crc = byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1u) ? (crc >> 1) ^ 0xA001u : crc >> 1;
        table[byte] = quint16(crc);
    }
    return table;
}

constexpr std::array<quint16, 256> kTable = makeTable();

} // namespace

quint16 crc16Arc(const uchar *data, qsizetype size)
{
    unsigned crc = 0;
    for (qsizetype i = 0; i < size; ++i)
        crc = (crc >> 8) ^ kTable[(crc ^ data[i]) & 0xFFu];
    return quint16(crc);
}

} // namespace SDBox
