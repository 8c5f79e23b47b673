#pragma once

#include <QtGlobal>

#include "sdbox/SDBoxTRecord.h"

namespace SDBox {

// A decoded record held in fixed slots instead of a map of variants: what the
// bulk conversion decodes into, millions of times, without allocating. Each
// key always holds the kind of value the decoder gives it.
class FlatRecord
{
public:
    static constexpr int kKeyCount = 83;

    enum Kind : quint8 { Unsigned, Signed, Real, Bytes };

    void clear()
    {
        m_present[0] = 0;
        m_present[1] = 0;
    }
    bool isEmpty() const { return (m_present[0] | m_present[1]) == 0; }
    bool has(int key) const { return (m_present[key >> 6] >> (key & 63)) & 1u; }

    void setUnsigned(int key, quint32 value) { mark(key, Unsigned).u = value; }
    void setSigned(int key, qint32 value) { mark(key, Signed).i = value; }
    void setReal(int key, double value) { mark(key, Real).d = value; }
    // The bytes are not copied: they must outlive the record's use.
    void setBytes(int key, const uchar *data, int size)
    {
        Slot &slot = mark(key, Bytes);
        slot.bytes.data = data;
        slot.bytes.size = size;
    }

    Kind kind(int key) const { return m_kind[key]; }
    quint32 unsignedValue(int key) const { return m_slot[key].u; }
    qint32 signedValue(int key) const { return m_slot[key].i; }
    double realValue(int key) const { return m_slot[key].d; }
    const uchar *bytesData(int key) const { return m_slot[key].bytes.data; }
    int bytesSize(int key) const { return m_slot[key].bytes.size; }

    // Calls f(key) for every key present, in ascending order.
    template<typename F>
    void forEachKey(F f) const
    {
        for (int word = 0; word < 2; ++word) {
            quint64 bits = m_present[word];
            while (bits) {
                const int bit = __builtin_ctzll(bits);
                bits &= bits - 1;
                f(word * 64 + bit);
            }
        }
    }

    TRecord toRecord() const;

private:
    union Slot {
        quint32 u;
        qint32 i;
        double d;
        struct {
            const uchar *data;
            int size;
        } bytes;
    };

    Slot &mark(int key, Kind kind)
    {
        m_present[key >> 6] |= quint64(1) << (key & 63);
        m_kind[key] = kind;
        return m_slot[key];
    }

    quint64 m_present[2] = {0, 0};
    Kind m_kind[kKeyCount];
    Slot m_slot[kKeyCount];
};

} // namespace SDBox
