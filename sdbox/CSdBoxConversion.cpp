#include "sdbox/CSdBoxConversion.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QMutex>
#endif

#include "app/IGui.h"
#include "app/Log.h"
#include "sdbox/CConverterWln.h"
#include "sdbox/SDBoxReader.h"
#include "sdbox/SDBoxRingChunks.h"
#include "sdbox/SDBoxTlvReader.h"

namespace {

const QString kSuccessText = QStringLiteral("Конвертация файла успешно закончена");

// 1 MiB of image per chunk: few enough hand-overs between threads that
// waking one another costs little, and small enough that a thread's room
// for the chunk's longest possible lines stays under 8 MiB.
constexpr int kMaxChunkSectors = 2048;

// Consecutive sectors of the ring, from firstWord on, and what became of them.
struct Chunk
{
    // Both buffers are taken once for the thread's whole run, at the size of
    // the largest chunk with every line at its longest, and never cleared.
    // Grown and zero-filled chunk by chunk, long lines left a thread holding
    // over 30 MiB of freed, refilled buffers.
    explicit Chunk(int sectors)
        : input(new char[size_t(sectors) * SDBox::SectorRecord::kSectorSize])
        , output(new char[size_t(sectors) * CConverterWln::kLongestLine])
    {
    }

    quint32 firstWord = 0;
    int count = 0;
    std::unique_ptr<char[]> input;
    qint64 inputBytes = 0;
    std::unique_ptr<char[]> output;
    size_t outputSize = 0;
    qint64 lines = 0;
    qint64 skipped = 0;
};

// No line is longer than kLongestLine and a chunk has room for that many
// per sector, so the next line always fits.
char *outputEnd(Chunk &chunk)
{
    return chunk.output.get() + chunk.outputSize;
}

// The chunk's record words must match their positions exactly: anything else
// there is debris of an earlier pass or of another index, and would put an
// out-of-order record into the track.
bool sectorRecord(const Chunk &chunk, int sector, SDBox::SectorView &view)
{
    const qint64 offset = qint64(sector) * SDBox::SectorRecord::kSectorSize;
    const qint64 available = qBound<qint64>(0, chunk.inputBytes - offset, SDBox::SectorRecord::kSectorSize);
    const auto *bytes = reinterpret_cast<const uchar *>(chunk.input.get() + offset);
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
        char *out = outputEnd(chunk);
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
        char *out = outputEnd(chunk);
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

bool readChunk(SDBox::Reader &reader, Chunk &chunk)
{
    chunk.outputSize = 0;
    chunk.lines = 0;
    chunk.skipped = 0;
    chunk.inputBytes = reader.readSectors(int(chunk.firstWord & SDBox::Position::kIndexMask), chunk.count,
                                          chunk.input.get());
    return chunk.inputBytes >= 0;
}

} // namespace

bool CSdBoxConversion::writeAt(QFile &file, qint64 offset, const char *data, qint64 size, QString &error)
{
    if (size == 0)
        return true;
#ifdef Q_OS_UNIX
    qint64 done = 0;
    while (done < size) {
        const ssize_t wrote = ::pwrite(file.handle(), data + done, size_t(size - done), off_t(offset + done));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0) {
            error = QString::fromLocal8Bit(std::strerror(wrote < 0 ? errno : ENOSPC));
            return false;
        }
        done += wrote;
    }
    return true;
#else
    static QMutex lock;
    QMutexLocker locker(&lock);
    if (file.seek(offset) && file.write(data, size) == size)
        return true;
    error = file.errorString();
    return false;
#endif
}

CSdBoxConversion::CSdBoxConversion(IGui *gui)
    : m_gui(gui)
    , m_chunkSectors(kMaxChunkSectors)
    , m_workers(defaultWorkerCount())
    , m_writer(&CSdBoxConversion::writeAt)
{
}

int CSdBoxConversion::defaultWorkerCount()
{
    return qBound(0, QThread::idealThreadCount() - 1, kMaxThreads - 1);
}

void CSdBoxConversion::setChunkSectors(int sectors)
{
    m_chunkSectors = qBound(1, sectors, kMaxChunkSectors);
}

void CSdBoxConversion::setWorkerCount(int workers)
{
    m_workers = qBound(0, workers, kMaxThreads - 1);
}

void CSdBoxConversion::setWriter(Writer writer)
{
    m_writer = writer ? std::move(writer) : Writer(&CSdBoxConversion::writeAt);
}

qint64 CSdBoxConversion::threadBufferBytes() const
{
    return qint64(m_chunkSectors) * (SDBox::SectorRecord::kSectorSize + CConverterWln::kLongestLine);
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
    const bool verbose = isDebugLogOn();
    const int threadCount = verbose ? 0 : m_workers;
    // No chunk is longer than the positions to visit: a small image takes
    // small buffers.
    const int bufferSectors = int(qMin(quint32(m_chunkSectors), end - first));

    // Every thread, the calling one included, takes the next chunk, reads,
    // decodes and formats it, then waits only until the chunk before it
    // knows where it ends, and writes its lines at that offset. The lines
    // land in ring order while reads, conversions and writes overlap.
    struct Shared
    {
        explicit Shared(const SDBox::RingChunks &start) : cursor(start) {}

        std::mutex lock;
        SDBox::RingChunks cursor;
        quint64 taken = 0;       // chunks handed out
        quint64 placedCount = 0;   // chunks whose output offset is known
        qint64 outputEnd = 0;
        bool stop = false;
        bool readOk = true;
        bool writeOk = true;
        QString writeError;
        qint64 failedOffset = 0;   // of the first chunk in the file that failed
    } shared(SDBox::RingChunks(first, end, m_chunkSectors));
    // At most one chunk per thread is between taken and placed, so the
    // chunks waiting for their turn map one to one onto these: each turn
    // wakes just the thread whose chunk is next.
    std::vector<std::condition_variable> turn(static_cast<size_t>(threadCount + 2));

    auto work = [&]() {
        const CConverterWln converter;
        CConverterWln verboseConverter;
        SDBox::FlatRecord record;
        Chunk chunk(bufferSectors);
        for (;;) {
            quint64 number = 0;
            {
                std::lock_guard<std::mutex> guard(shared.lock);
                if (!shared.stop)
                    m_skipped += shared.cursor.skipPastEnd(reader.sectorsInFile());
                if (shared.stop || shared.cursor.atEnd())
                    return;
                shared.cursor.next(chunk.firstWord, chunk.count);
                number = shared.taken++;
            }
            const bool readOk = readChunk(reader, chunk);
            if (readOk) {
                if (verbose)
                    convertChunkVerbose(chunk, verboseConverter);
                else
                    convertChunk(chunk, converter, record);
            }
            qint64 offset = 0;
            {
                // Each chunk handed out passes here once, failed or not, so
                // no thread waits for a chunk that never comes.
                std::unique_lock<std::mutex> guard(shared.lock);
                turn[number % turn.size()].wait(guard, [&] { return shared.placedCount == number; });
                offset = shared.outputEnd;
                if (!readOk) {
                    shared.readOk = false;
                    shared.stop = true;
                }
                if (!shared.stop) {
                    shared.outputEnd += qint64(chunk.outputSize);
                    m_lines += chunk.lines;
                    m_skipped += chunk.skipped;
                }
                const bool write = !shared.stop;
                ++shared.placedCount;
                turn[shared.placedCount % turn.size()].notify_one();
                if (!write)
                    continue;
            }
            QString error;
            if (chunk.outputSize > 0 && !m_writer(output, offset, chunk.output.get(), qint64(chunk.outputSize), error)) {
                std::lock_guard<std::mutex> guard(shared.lock);
                if (shared.writeOk || offset < shared.failedOffset) {
                    shared.writeError = error;
                    shared.failedOffset = offset;
                }
                shared.writeOk = false;
                shared.stop = true;
            }
        }
    };

    std::vector<std::thread> threads;
    try {
        for (int i = 0; i < threadCount; ++i)
            threads.emplace_back(work);
    } catch (const std::system_error &) {
        // No further thread to be had: the ones started and this one do it.
    }
    work();
    for (std::thread &thread : threads)
        thread.join();

    if (!shared.readOk)
        qWarning() << "Cannot read SD-box image:" << reader.fileName();
    if (!shared.writeOk) {
        qWarning() << "Cannot write WLN file:" << output.fileName() << shared.writeError;
        // Every chunk before the failed one is written; later ones may be
        // too. Without the cut, the file would hold a gap of zero bytes or a
        // broken line between them.
        output.resize(shared.failedOffset);
    }
    if (shared.readOk && shared.writeOk)
        m_bytes = shared.outputEnd;
    return shared.readOk && shared.writeOk;
}
