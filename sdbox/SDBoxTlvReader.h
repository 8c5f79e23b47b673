#pragma once

#include <QByteArray>

#include "sdbox/SDBoxFlatRecord.h"
#include "sdbox/SDBoxTRecord.h"

namespace SDBox {

// Decodes one record payload: items of a length, a type word (type in the low
// 6 bits, a parameter above) and data, lengths and type words as 1-, 2- or
// 4-byte variable-length integers.
class TlvReader
{
public:
    // Keeps its own (shared) copy of the payload: a reader built over a
    // temporary array would otherwise read freed memory.
    explicit TlvReader(const QByteArray &payload);

    // The record of the whole payload, up to the first item that cannot be read.
    TRecord parseAll();

    // The same decoding straight into slots, for the bulk conversion: no copy,
    // no map, no message. The record points into data afterwards.
    static void decode(const uchar *data, int size, FlatRecord &record);

private:
    TlvReader(const uchar *data, int size, FlatRecord *record);

    void parseItems();
    // Size of the integer at the read position (1, 2 or 4), 0 on failure.
    int peekVarint(quint32 &value);
    bool nextItem(quint32 &typeWord, const uchar *&data, int &length);
    void decodeItem(quint32 typeWord, const uchar *data, int length);
    void readMaskedFields(quint32 mask, int firstKey, int keyCount, const uchar *data, int length,
                          int elementSize);
    void storeUnsigned(int key, const uchar *data, int length);
    void storeBytes(int key, const uchar *data, int length);

    QByteArray m_payload;
    const uchar *m_data;
    // Positions and lengths are ints: a 16-bit cursor wraps on long items
    // and reads outside the payload.
    int m_size;
    int m_pos = 0;
    bool m_error = false;
    bool m_logUnknown;
    FlatRecord m_own;
    FlatRecord *m_record;
};

} // namespace SDBox
