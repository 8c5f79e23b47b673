#pragma once

#include <QString>

class IGui;
class QFile;

namespace SDBox {
class Reader;
}

// One conversion of an SD-box image into a WLN file, reported to the user as
// the success dialog or error dialog 1. Runs to the end before returning.
//
// Positions whose sector holds no valid record of that very word (unreadable,
// cut off, another index, another pass of the ring) give no line; they are
// counted and reported in one warning. The ring is read in chunks of
// consecutive sectors that several threads read, decode, format and write
// side by side, each chunk's lines at their place in ring order.
class CSdBoxConversion
{
public:
    static constexpr int kErrorCode = 1;

    explicit CSdBoxConversion(IGui *gui);

    // Sectors per chunk and threads besides the calling one; 0 workers
    // converts on the calling thread only. Debug output on always converts on the calling thread, so
    // that its messages keep the order of the records.
    void setChunkSectors(int sectors);
    void setWorkerCount(int workers);

    // True when every position was visited and every line written.
    bool run(const QString &sdBoxFileName, const QString &wlnFileName);

    qint64 linesWritten() const { return m_lines; }
    qint64 bytesWritten() const { return m_bytes; }
    qint64 positionsSkipped() const { return m_skipped; }

    static int defaultWorkerCount();

private:
    bool convertAll(SDBox::Reader &reader, QFile &output);
    void fail();

    IGui *m_gui;
    int m_chunkSectors;
    int m_workers;
    qint64 m_lines = 0;
    qint64 m_bytes = 0;
    qint64 m_skipped = 0;
};
