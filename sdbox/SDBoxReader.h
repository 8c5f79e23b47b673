#pragma once

#include <QFile>
#include <QMutex>
#include <QString>

#include "sdbox/SDBoxNotInit.h"
#include "sdbox/SDBoxPosition.h"
#include "sdbox/SDBoxSectorRecord.h"

namespace SDBox {

// An SD-box log image opened for reading: a ring of 512-byte record sectors.
// open() finds the newest record (latest) and the oldest one the ring still
// keeps (start); the records from start up to, not including, latest are
// visited in the order of their words.
class Reader
{
public:
    static constexpr int kRingSectors = 0x400000;

    class Iterator
    {
    public:
        Iterator(Reader *reader, Position position) : m_reader(reader), m_position(position) {}

        bool operator!=(const Iterator &other) const { return m_position != other.m_position; }
        Iterator &operator++()
        {
            ++m_position;
            return *this;
        }
        // The record read at the position's sector; a sector that fails the
        // parse gives a record with no word and an empty payload.
        SectorRecord operator*() const;

        Position position() const { return m_position; }

    private:
        Reader *m_reader;
        Position m_position;
    };

    Reader() = default;
    Reader(const Reader &) = delete;
    Reader &operator=(const Reader &) = delete;

    bool open(const QString &fileName);

    // Both throw NotInit unless open() succeeded.
    Iterator begin();
    Iterator end();

    Position start() const { return m_start; }
    Position latest() const { return m_latest; }
    QString fileName() const { return m_file.fileName(); }
    // Sectors the image has bytes for, a cut last one included; the whole
    // ring when it is not a regular file with a size (a block device).
    qint64 sectorsInFile() const
    {
        return (m_fileSize + SectorRecord::kSectorSize - 1) / SectorRecord::kSectorSize;
    }

    // Valid when the sector parses and its word's index is the sector's own.
    // A record that parses at the wrong index is still filled in.
    bool readSector(int index, SectorRecord &record);

    // Reads up to count whole sectors from index on into buffer (count * 512
    // bytes); returns the bytes read, fewer at the end of the image, -1 on a
    // read error. Safe to call from several threads at once; reads the file
    // open() opened even when it found no record there.
    qint64 readSectors(int firstIndex, int count, char *buffer);

    Position findLatestPosition();
    Position startPosition() const;

private:
    QFile m_file;
    QMutex m_readLock;   // where reads share the file's position
    qint64 m_fileSize = 0;   // of the image, or of the whole ring when unknown
    Position m_start;
    Position m_latest;
};

} // namespace SDBox
