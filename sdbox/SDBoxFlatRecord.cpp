/*
 * Copies the slots a decoder has filled into a map of variants, choosing the union member to read
 * by the kind stored for the key.
 */
#include "sdbox/SDBoxFlatRecord.h"

#include <QByteArray>

namespace SDBox {

TRecord FlatRecord::toRecord() const
{
    TRecord record;
    forEachKey([&](int key) {
        switch (m_kind[key]) {
        case Unsigned:
            record.insert(key, QVariant(uint(m_slot[key].u)));
            break;
        case Signed:
            record.insert(key, QVariant(int(m_slot[key].i)));
            break;
        case Real:
            record.insert(key, QVariant(m_slot[key].d));
            break;
        case Bytes:
            // The slot only points into the payload; this deep copy lets the map outlive those
            // bytes.
            record.insert(key, QVariant(QByteArray(reinterpret_cast<const char *>(m_slot[key].bytes.data),
                                                   m_slot[key].bytes.size)));
            break;
        }
    });
    return record;
}

} // namespace SDBox
