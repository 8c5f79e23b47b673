#pragma once

#include <QtGlobal>

namespace SDBox {

// CRC-16/ARC (polynomial 0x8005 reflected, initial value 0, no final XOR):
// the checksum that closes every record sector.
quint16 crc16Arc(const uchar *data, qsizetype size);

} // namespace SDBox
