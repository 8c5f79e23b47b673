#pragma once

#include <QtGlobal>

namespace SDBox {

// Hands out the positions from first up to end as runs of consecutive
// sectors that never cross the ring's end: after sector 0x3FFFFF the next
// position lies in sector 0, not in the sector after it.
class RingChunks
{
public:
    static constexpr quint32 kRingSectors = 0x400000;

    RingChunks(quint32 first, quint32 end, int chunkSectors)
        : m_word(first), m_remaining(end - first), m_chunkSectors(quint32(qMax(1, chunkSectors)))
    {
    }

    bool atEnd() const { return m_remaining == 0; }

    // Passes over positions whose sectors lie past the end of the image, up
    // to the ring's end, and returns how many: a wrapped ring cut short
    // leaves millions of them.
    quint32 skipPastEnd(qint64 sectorsInFile)
    {
        const quint32 index = m_word & (kRingSectors - 1);
        if (m_remaining == 0 || qint64(index) < sectorsInFile)
            return 0;
        return take(kRingSectors - index);
    }

    // The next run: its first record word and its length.
    void next(quint32 &firstWord, int &count)
    {
        const quint32 index = m_word & (kRingSectors - 1);
        firstWord = m_word;
        count = int(take(qMin(m_chunkSectors, kRingSectors - index)));
    }

private:
    quint32 take(quint32 wanted)
    {
        const quint32 count = qMin(wanted, m_remaining);
        m_word += count;
        m_remaining -= count;
        return count;
    }

    quint32 m_word;
    quint32 m_remaining;
    quint32 m_chunkSectors;
};

} // namespace SDBox
