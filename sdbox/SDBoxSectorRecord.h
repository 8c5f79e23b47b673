#pragma once

#include <QByteArray>

#include "sdbox/SDBoxPosition.h"

namespace SDBox {

// Where a record lies inside the bytes of one sector read, without a copy.
struct SectorView
{
    quint32 word = Position::kInvalidWord;
    const uchar *payload = nullptr;
    int payloadLength = 0;
};

// One parsed sector: the record word and a copy of the payload.
class SectorRecord
{
public:
    static constexpr int kSectorSize = 512;
    static constexpr int kHeaderSize = 10;
    static constexpr int kMaxPayload = 500;
    static constexpr quint16 kMagic = 0x32AF;

    // Validates the bytes one read returned (512, fewer at the end of the
    // image). A failed parse leaves the record as it was.
    bool parse(const QByteArray &bytes);

    // The same validation on raw bytes; on success the view points into them.
    static bool parseView(const uchar *bytes, qsizetype size, SectorView &view);

    Position word() const { return m_word; }
    QByteArray payload() const { return m_payload; }

private:
    Position m_word;
    QByteArray m_payload;
};

} // namespace SDBox
