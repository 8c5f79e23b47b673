#include "sdbox/CSdBoxConversion.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

#include "app/IGui.h"
#include "app/Log.h"
#include "sdbox/CConverterWln.h"
#include "sdbox/SDBoxReader.h"
#include "sdbox/SDBoxTlvReader.h"

namespace {

const QString kSuccessText = QStringLiteral("Конвертация файла успешно закончена");

constexpr int kDefaultChunkSectors = 1024;
constexpr int kMaxWorkers = 8;

// Consecutive sectors of the ring, from firstWord on, and what became of them.
struct Chunk
{
    quint32 firstWord = 0;
    int count = 0;
    std::vector<char> input;
    qint64 inputBytes = 0;
    std::vector<char> output;
    size_t outputSize = 0;
    qint64 lines = 0;
    qint64 skipped = 0;
    bool done = false;
};

char *reserveOutput(Chunk &chunk, int bytes)
{
    const size_t needed = chunk.outputSize + size_t(bytes);
    if (needed > chunk.output.size())
        chunk.output.resize(qMax(needed, chunk.output.size() * 2));
    return chunk.output.data() + chunk.outputSize;
}

// The chunk's record words must match their positions exactly: anything else
// there is debris of an earlier pass or of another index, and would put an
// out-of-order record into the track.
bool sectorRecord(const Chunk &chunk, int sector, SDBox::SectorView &view)
{
    const qint64 offset = qint64(sector) * SDBox::SectorRecord::kSectorSize;
    const qint64 available = qBound<qint64>(0, chunk.inputBytes - offset, SDBox::SectorRecord::kSectorSize);
    const auto *bytes = reinterpret_cast<const uchar *>(chunk.input.data() + offset);
    return SDBox::SectorRecord::parseView(bytes, available, view)
           && view.word == chunk.firstWord + quint32(sector);
}

void convertChunk(Chunk &chunk, const CConverterWln &converter, SDBox::FlatRecord &record)
{
    for (int sector = 0; sector < chunk.count; ++sector) {
        SDBox::SectorView view;
        if (!sectorRecord(chunk, sector, view)) {
            ++chunk.skipped;
            continue;
        }
        SDBox::TlvReader::decode(view.payload, view.payloadLength, record);
        char *out = reserveOutput(chunk, CConverterWln::maxLineLength(record));
        chunk.outputSize += size_t(converter.writeLine(record, out) - out);
        ++chunk.lines;
    }
}

// Record by record through the map of variants, with the converter's debug
// messages: the same bytes, for when debug output is on.
void convertChunkVerbose(Chunk &chunk, CConverterWln &converter)
{
    for (int sector = 0; sector < chunk.count; ++sector) {
        SDBox::SectorView view;
        if (!sectorRecord(chunk, sector, view)) {
            ++chunk.skipped;
            continue;
        }
        SDBox::TlvReader reader(QByteArray(reinterpret_cast<const char *>(view.payload), view.payloadLength));
        const QByteArray line = converter.convert(reader.parseAll());
        char *out = reserveOutput(chunk, line.size());
        std::memcpy(out, line.constData(), size_t(line.size()));
        chunk.outputSize += size_t(line.size());
        ++chunk.lines;
    }
}

bool sameFile(const QString &a, const QString &b)
{
#ifdef Q_OS_UNIX
    // Also catches a hard link or another path to the same file.
    struct stat first {};
    struct stat second {};
    if (::stat(QFile::encodeName(a).constData(), &first) == 0
        && ::stat(QFile::encodeName(b).constData(), &second) == 0)
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
#endif
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

// Hands out the ring's positions as chunks that never cross the ring's end.
class ChunkCursor
{
public:
    ChunkCursor(quint32 first, quint32 end, int chunkSectors)
        : m_word(first), m_remaining(end - first), m_chunkSectors(chunkSectors)
    {
    }

    bool atEnd() const { return m_remaining == 0; }

    // Passes over positions whose sectors lie past the end of the image, up
    // to the ring's end, and returns how many: a wrapped ring cut short
    // leaves millions of them.
    quint32 skipPastEnd(qint64 sectorsInFile)
    {
        const quint32 index = m_word & SDBox::Position::kIndexMask;
        if (m_remaining == 0 || qint64(index) < sectorsInFile)
            return 0;
        const quint32 count = qMin<quint32>(m_remaining, quint32(SDBox::Reader::kRingSectors) - index);
        m_word += count;
        m_remaining -= count;
        return count;
    }

    void next(Chunk &chunk)
    {
        const quint32 index = m_word & SDBox::Position::kIndexMask;
        quint32 count = qMin<quint32>(quint32(m_chunkSectors), m_remaining);
        count = qMin<quint32>(count, quint32(SDBox::Reader::kRingSectors) - index);
        chunk.firstWord = m_word;
        chunk.count = int(count);
        m_word += count;
        m_remaining -= count;
    }

private:
    quint32 m_word;
    quint32 m_remaining;
    int m_chunkSectors;
};

bool readChunk(SDBox::Reader &reader, Chunk &chunk)
{
    chunk.input.resize(size_t(chunk.count) * SDBox::SectorRecord::kSectorSize);
    chunk.outputSize = 0;
    chunk.lines = 0;
    chunk.skipped = 0;
    chunk.done = false;
    chunk.inputBytes = reader.readSectors(int(chunk.firstWord & SDBox::Position::kIndexMask), chunk.count,
                                          chunk.input.data());
    return chunk.inputBytes >= 0;
}

} // namespace

CSdBoxConversion::CSdBoxConversion(IGui *gui)
    : m_gui(gui)
    , m_chunkSectors(kDefaultChunkSectors)
    , m_workers(defaultWorkerCount())
{
}

int CSdBoxConversion::defaultWorkerCount()
{
    return qBound(0, QThread::idealThreadCount() - 1, kMaxWorkers);
}

void CSdBoxConversion::setChunkSectors(int sectors)
{
    m_chunkSectors = qMax(1, sectors);
}

void CSdBoxConversion::setWorkerCount(int workers)
{
    m_workers = qMax(0, workers);
}

void CSdBoxConversion::fail()
{
    if (m_gui)
        m_gui->showErrorDialog(kErrorCode);
}

bool CSdBoxConversion::run(const QString &sdBoxFileName, const QString &wlnFileName)
{
    m_lines = 0;
    m_bytes = 0;
    m_skipped = 0;
    qInfo() << "SDBox file name: " << sdBoxFileName << ". Wln file name: " << wlnFileName;

    SDBox::Reader reader;
    if (!reader.open(sdBoxFileName)) {
        qWarning() << "Cannot read SD-box image:" << sdBoxFileName;
        fail();
        return false;
    }
    // Opening the output truncates it: the image itself would be lost.
    if (sameFile(sdBoxFileName, wlnFileName)) {
        qWarning() << "The WLN file is the SD-box image itself:" << wlnFileName;
        fail();
        return false;
    }

    CConverterWln converter;
    QFile output(wlnFileName);
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        qWarning() << "Cannot open WLN file:" << wlnFileName << output.errorString();
        fail();
        return false;
    }

    bool ok = false;
    try {
        ok = convertAll(reader, output);
    } catch (const SDBox::NotInit &error) {
        qWarning() << error.what();
        fail();
        return false;
    }
    output.close();
    if (ok && output.error() != QFileDevice::NoError) {
        qWarning() << "Cannot write WLN file:" << wlnFileName << output.errorString();
        ok = false;
    }
    if (m_skipped > 0)
        qWarning() << "Positions without a valid record skipped:" << m_skipped;
    if (!ok) {
        fail();
        return false;
    }
    if (m_gui)
        m_gui->showInfoDialog(kSuccessText);
    return true;
}

bool CSdBoxConversion::convertAll(SDBox::Reader &reader, QFile &output)
{
    const quint32 first = reader.begin().position().word();
    const quint32 end = reader.end().position().word();
    ChunkCursor cursor(first, end, m_chunkSectors);

    const bool verbose = isDebugLogOn();
    const quint64 chunkCount = (quint64(end - first) + quint64(m_chunkSectors) - 1) / quint64(m_chunkSectors);
    const int workers = (verbose || chunkCount < 2) ? 0 : m_workers;

    bool readOk = true;
    bool writeOk = true;
    auto account = [&](const Chunk &chunk) {
        m_lines += chunk.lines;
        m_skipped += chunk.skipped;
        if (chunk.outputSize == 0)
            return;
        const qint64 written = output.write(chunk.output.data(), qint64(chunk.outputSize));
        if (written != qint64(chunk.outputSize)) {
            qWarning() << "Cannot write WLN file:" << output.fileName() << output.errorString();
            writeOk = false;
            return;
        }
        m_bytes += written;
    };

    if (workers == 0) {
        CConverterWln converter;
        SDBox::FlatRecord record;
        Chunk chunk;
        while (!cursor.atEnd() && writeOk) {
            m_skipped += cursor.skipPastEnd(reader.sectorsInFile());
            if (cursor.atEnd())
                break;
            cursor.next(chunk);
            if (!readChunk(reader, chunk)) {
                readOk = false;
                break;
            }
            if (verbose)
                convertChunkVerbose(chunk, converter);
            else
                convertChunk(chunk, converter, record);
            account(chunk);
        }
    } else {
        // The calling thread reads chunks ahead and writes finished ones in
        // ring order; the workers decode and format in between.
        const int depth = 2 * workers;
        std::vector<Chunk> ring(static_cast<size_t>(depth));
        std::vector<int> queue;
        std::mutex lock;
        std::condition_variable workReady;
        std::condition_variable chunkDone;
        bool stop = false;

        std::vector<std::thread> threads;
        for (int i = 0; i < workers; ++i) {
            threads.emplace_back([&] {
                const CConverterWln converter;
                SDBox::FlatRecord record;
                std::unique_lock<std::mutex> guard(lock);
                for (;;) {
                    workReady.wait(guard, [&] { return stop || !queue.empty(); });
                    if (queue.empty())
                        return;
                    Chunk &chunk = ring[size_t(queue.front())];
                    queue.erase(queue.begin());
                    guard.unlock();
                    convertChunk(chunk, converter, record);
                    guard.lock();
                    chunk.done = true;
                    chunkDone.notify_all();
                }
            });
        }

        quint64 submitted = 0;
        quint64 finished = 0;
        while (finished < submitted || !cursor.atEnd()) {
            while (readOk && writeOk && !cursor.atEnd() && submitted - finished < quint64(depth)) {
                m_skipped += cursor.skipPastEnd(reader.sectorsInFile());
                if (cursor.atEnd())
                    break;
                const int slot = int(submitted % quint64(depth));
                Chunk &chunk = ring[size_t(slot)];
                cursor.next(chunk);
                if (!readChunk(reader, chunk)) {
                    readOk = false;
                    break;
                }
                {
                    std::lock_guard<std::mutex> guard(lock);
                    queue.push_back(slot);
                }
                workReady.notify_one();
                ++submitted;
            }
            if (finished == submitted)
                break;
            Chunk &oldest = ring[size_t(finished % quint64(depth))];
            {
                std::unique_lock<std::mutex> guard(lock);
                chunkDone.wait(guard, [&] { return oldest.done; });
            }
            if (writeOk)
                account(oldest);
            ++finished;
        }
        {
            std::lock_guard<std::mutex> guard(lock);
            stop = true;
        }
        workReady.notify_all();
        for (std::thread &thread : threads)
            thread.join();
    }

    if (!readOk)
        qWarning() << "Cannot read SD-box image:" << reader.fileName();
    return readOk && writeOk;
}
