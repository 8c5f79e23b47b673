#pragma once

#include <QtGlobal>

namespace SDBox {

// A record word: the record's sequence number. Its low 22 bits are the index
// of the sector that holds the record, the high 10 bits count passes around
// the ring. All bits set means "no position".
class Position
{
public:
    static constexpr quint32 kInvalidWord = 0xFFFFFFFFu;
    static constexpr quint32 kIndexMask = 0x3FFFFFu;

    Position() = default;
    explicit Position(quint32 word) : m_word(word) {}

    bool isInvalid() const { return m_word == kInvalidWord; }
    void invalidate() { m_word = kInvalidWord; }
    quint32 word() const { return m_word; }
    void setWord(quint32 word) { m_word = word; }
    int index() const { return int(m_word & kIndexMask); }

    bool operator==(const Position &other) const { return m_word == other.m_word; }
    bool operator!=(const Position &other) const { return m_word != other.m_word; }
    bool operator>(const Position &other) const { return m_word > other.m_word; }
    Position &operator++()
    {
        ++m_word;   // unsigned: wraps modulo 2^32
        return *this;
    }

private:
    quint32 m_word = kInvalidWord;
};

} // namespace SDBox
