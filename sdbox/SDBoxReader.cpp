/*
 * Finds where a ring of numbered sectors begins and ends, then serves it record by record or in
 * bulk. open() searches for the highest word and derives the oldest kept one from it; until both
 * are set, begin() and end() throw. Iterators go through readSector(), which moves the shared file
 * position, while readSectors() hands out raw bytes without validating them.
 */
#include "sdbox/SDBoxReader.h"

#include <QDebug>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <unistd.h>
#endif

#include "app/Log.h"

namespace SDBox {

SectorRecord Reader::Iterator::operator*() const
{
    // The result of readSector() is dropped, so a record that parsed at the wrong index is
    // returned too; comparing its word with position() tells the two apart.
    SectorRecord record;
    m_reader->readSector(m_position.index(), record);
    return record;
}

bool Reader::open(const QString &fileName)
{
    if (isDebugLogOn())
        qDebug() << "Start open file: " << fileName;
    // Cleared before anything can fail, so a failed reopen leaves no range of the previous file
    // behind.
    m_start.invalidate();
    m_latest.invalidate();
    if (m_file.isOpen())
        m_file.close();
    m_file.setFileName(fileName);
    if (!m_file.open(QIODevice::ReadOnly))
        return false;
    // A card in a reader or a loop device reports no size, nor do some
    // system files; taken at their word, they would read as empty.
    m_fileSize = m_file.size();
    if (m_fileSize <= 0 || !QFileInfo(m_file).isFile())
        m_fileSize = qint64(kRingSectors) * SectorRecord::kSectorSize;
    const Position latest = findLatestPosition();
    if (latest.isInvalid())
        return false;
    m_latest = latest;
    m_start = startPosition();
    return true;
}

Reader::Iterator Reader::begin()
{
    if (m_start.isInvalid())
        throw NotInit();
    return Iterator(this, m_start);
}

Reader::Iterator Reader::end()
{
    if (m_latest.isInvalid())
        throw NotInit();
    return Iterator(this, m_latest);
}

bool Reader::readSector(int index, SectorRecord &record)
{
    // Past the end nothing can be read; a wrapped ring cut short would cost
    // millions of empty reads otherwise.
    const qint64 offset = qint64(index) * SectorRecord::kSectorSize;
    if (offset >= m_fileSize || !m_file.seek(offset))
        return false;
    const QByteArray bytes = m_file.read(SectorRecord::kSectorSize);
    if (!record.parse(bytes))
        return false;
    return record.word().index() == index;
}

qint64 Reader::readSectors(int firstIndex, int count, char *buffer)
{
    const qint64 offset = qint64(firstIndex) * SectorRecord::kSectorSize;
    if (offset >= m_fileSize)
        return 0;   // past the end of the image: nothing there
    const qint64 wanted = qint64(count) * SectorRecord::kSectorSize;
    qint64 done = 0;
#ifdef Q_OS_UNIX
    // Positioned reads leave the file's own position alone, so conversion
    // threads read their chunks side by side.
    const int fd = m_file.handle();
    while (done < wanted) {
        const ssize_t got = ::pread(fd, buffer + done, size_t(wanted - done), off_t(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += got;
    }
#else
    QMutexLocker locker(&m_readLock);
    if (!m_file.seek(offset))
        return 0;
    while (done < wanted) {
        const qint64 got = m_file.read(buffer + done, wanted - done);
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += got;
    }
#endif
    return done;
}

Position Reader::findLatestPosition()
{
    if (isDebugLogOn())
        qDebug() << "Start search the latest position";
    Position best;
    int range = kRingSectors;
    // Each round probes up to 16 evenly spaced sectors, starting from the best one so far, then
    // narrows the range to one step: 4194304, 262144, 16384, 1024, 64, 4. The last range divides
    // to step 0, so its sectors are tried one by one.
    for (;;) {
        const int base = best.isInvalid() ? 0 : best.index();
        const int firstProbe = best.isInvalid() ? 0 : 1;
        int step = range / 16;
        int lastProbe = 15;
        if (step == 0) {
            step = 1;
            lastProbe = range - 1;
        }
        for (int probe = firstProbe; probe <= lastProbe; ++probe) {
            // An unreadable probe ends the round, as in a ring not yet filled. A smaller word,
            // left from an earlier pass, does not replace best.
            SectorRecord record;
            if (!readSector(base + probe * step, record))
                break;
            if (best.isInvalid() || record.word() > best)
                best = record.word();
        }
        range = step;
        if (step == 1 || best.isInvalid())
            break;
    }
    return best;
}

Position Reader::startPosition() const
{
    if (m_latest.isInvalid())
        return Position();
    const quint32 latest = m_latest.word();
    // With latest at 0x400005 the start is word 6: index 6 comes right after index 5 and still
    // belongs to the previous pass. Up to word 0x3FFFFF nothing has been overwritten, so the start
    // is 0.
    return Position(latest > Position::kIndexMask ? latest - Position::kIndexMask : 0);
}

} // namespace SDBox
