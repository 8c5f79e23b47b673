#pragma once

#include <QString>

#include <functional>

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
// side by side, each chunk's lines at their place in ring order. When a
// write fails, the file is cut back to the whole lines before that chunk.
class CSdBoxConversion
{
public:
    static constexpr int kErrorCode = 1;
    // Threads of a run at most, the calling one included.
    static constexpr int kMaxThreads = 8;

    // Writes size bytes of one chunk's lines at offset in the output; false
    // with error set when they could not all be written.
    using Writer = std::function<bool(QFile &output, qint64 offset, const char *data, qint64 size, QString &error)>;

    explicit CSdBoxConversion(IGui *gui);

    // Sectors per chunk (at most 2048) and threads besides the calling one
    // (at most kMaxThreads - 1); 0 workers converts on the calling thread
    // only. Debug output on always converts on the calling thread, so that
    // its messages keep the order of the records.
    void setChunkSectors(int sectors);
    void setWorkerCount(int workers);
    // Replaces writeAt, for a test to fail a chosen write; an empty one
    // restores it.
    void setWriter(Writer writer);

    // The most each thread of a run holds in buffers, whatever the image:
    // kMaxThreads times this bounds the run's memory beyond the program's own.
    qint64 threadBufferBytes() const;

    // True when every position was visited and every line written.
    bool run(const QString &sdBoxFileName, const QString &wlnFileName);

    qint64 linesWritten() const { return m_lines; }
    qint64 bytesWritten() const { return m_bytes; }
    qint64 positionsSkipped() const { return m_skipped; }

    static int defaultWorkerCount();
    // pwrite where there is one: threads write their chunks side by side.
    static bool writeAt(QFile &output, qint64 offset, const char *data, qint64 size, QString &error);

private:
    bool convertAll(SDBox::Reader &reader, QFile &output);
    void fail();

    IGui *m_gui;
    int m_chunkSectors;
    int m_workers;
    Writer m_writer;
    qint64 m_lines = 0;
    qint64 m_bytes = 0;
    qint64 m_skipped = 0;
};
