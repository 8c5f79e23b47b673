/*
 * Checks how a span of ring positions is split into runs that can each be read from the image in
 * one go. The loop alternates between skipping words whose sectors lie beyond the file and taking
 * the next run, until the span is used up. The end word is excluded, and a run ends at the chunk
 * size, at the ring's seam or at the end word, whichever comes first.
 */
#include <QtTest>

#include "sdbox/SDBoxRingChunks.h"

namespace {

using Run = QPair<quint32, int>;   // first word, sectors
using RunList = QVector<Run>;

} // namespace

class tst_SDBoxRingChunks : public QObject
{
    Q_OBJECT

private slots:
    void runs_data()
    {
        QTest::addColumn<quint32>("first");
        QTest::addColumn<quint32>("end");
        QTest::addColumn<int>("chunkSectors");
        QTest::addColumn<qint64>("sectorsInFile");
        QTest::addColumn<RunList>("runs");
        QTest::addColumn<quint32>("skipped");

        constexpr qint64 kAll = 0x400000;
        QTest::addRow("nothing") << 0u << 0u << 4 << kAll << RunList() << 0u;
        QTest::addRow("exact chunks") << 0u << 8u << 4 << kAll << RunList{{0, 4}, {4, 4}} << 0u;
        QTest::addRow("short last chunk") << 0u << 9u << 4 << kAll << RunList{{0, 4}, {4, 4}, {8, 1}} << 0u;
        // Words 0x3FFFFE and 0x3FFFFF are the last two sectors; 0x400000 is back at sector 0, so
        // the first run has 2 sectors although 4 are allowed.
        QTest::addRow("cut at the ring's end") << 0x3FFFFEu << 0x400003u << 4 << kAll
                                                << RunList{{0x3FFFFE, 2}, {0x400000, 3}} << 0u;
        QTest::addRow("cut at the ring's end, one by one") << 0x3FFFFFu << 0x400001u << 1 << kAll
                                                          << RunList{{0x3FFFFF, 1}, {0x400000, 1}} << 0u;
        QTest::addRow("whole wrapped ring") << 6u << 0x400005u << 0x100000 << kAll
                                            << RunList{{6, 0x100000}, {0x100006, 0x100000}, {0x200006, 0x100000},
                                                       {0x300006, 0xFFFFA}, {0x400000, 5}}
                                            << 0u;
        // Sectors 6 to 9 exist. From word 10 on there is nothing until the seam, so 0x400000 - 10
        // words are skipped and reading resumes at sector 0.
        QTest::addRow("image cut short skips to the seam")
            << 6u << 0x400005u << 4 << qint64(10) << RunList{{6, 4}, {0x400000, 4}, {0x400004, 1}}
            << quint32(0x400000 - 10);
        // The run from 16 to 31 starts inside the file and is not shortened at sector 20. Only
        // words 32 to 99 are skipped, which makes 68.
        QTest::addRow("cut short, not wrapped") << 0u << 100u << 16 << qint64(20) << RunList{{0, 16}, {16, 16}}
                                                << 68u;
        QTest::addRow("top of the word range") << 0xFFBFFFF0u << 0xFFFFFFF0u << 0x200000 << kAll
                                               << RunList{{0xFFBFFFF0u, 0x10}, {0xFFC00000u, 0x200000},
                                                          {0xFFE00000u, 0x1FFFF0}}
                                               << 0u;
    }

    void runs()
    {
        QFETCH(quint32, first);
        QFETCH(quint32, end);
        QFETCH(int, chunkSectors);
        QFETCH(qint64, sectorsInFile);
        QFETCH(RunList, runs);
        QFETCH(quint32, skipped);

        SDBox::RingChunks chunks(first, end, chunkSectors);
        RunList seen;
        quint32 passed = 0;
        while (!chunks.atEnd()) {
            passed += chunks.skipPastEnd(sectorsInFile);
            // Skipping can use up the whole span, so the end has to be tested again before a run
            // is taken.
            if (chunks.atEnd())
                break;
            Run run;
            chunks.next(run.first, run.second);
            QVERIFY(run.second > 0);
            // Consecutive words lie in consecutive sectors only up to the seam, so a longer run
            // could not be one continuous read.
            QVERIFY((run.first & 0x3FFFFF) + quint32(run.second) <= 0x400000u);   // never across the seam
            seen << run;
            // Stops the test if the splitter no longer advances, which would otherwise loop for
            // ever.
            QVERIFY(seen.size() < 100);
        }
        QCOMPARE(seen, runs);
        QCOMPARE(passed, skipped);
    }
};

QTEST_GUILESS_MAIN(tst_SDBoxRingChunks)
#include "tst_SDBoxRingChunks.moc"
