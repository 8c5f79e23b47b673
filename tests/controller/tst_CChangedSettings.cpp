/*
 * Checks a queue of edited settings that keeps one value per command and hands them out in command
 * order. A pass needs reset first, then next until atEnd; walk does this and collects what came
 * out, for the tests that look at whole passes. The tests about edits or clearing during a pass
 * call next by hand instead. Each test builds its own queue, so nothing carries over between them.
 */
#include <QtTest>

#include "controller/CChangedSettings.h"

namespace {

using TChange = QPair<QString, QString>;

// Starts with reset, so a call makes a full pass whatever position the queue was left in. The two
// strings are new in each round: a next that left them unset would give an empty pair, not the
// previous one.
QList<TChange> walk(CChangedSettings &changes)
{
    QList<TChange> written;
    changes.reset();
    while (!changes.atEnd()) {
        QString cmd;
        QString params;
        changes.next(cmd, params);
        written << TChange(cmd, params);
    }
    return written;
}

} // namespace

Q_DECLARE_METATYPE(QList<TChange>)

class tst_CChangedSettings : public QObject
{
    Q_OBJECT

private slots:
    void latestValueOnceInCommandOrder_data()
    {
        QTest::addColumn<QList<TChange>>("edits");
        QTest::addColumn<QList<TChange>>("written");

        QTest::addRow("nothing edited") << QList<TChange>() << QList<TChange>();
        QTest::addRow("SMSD, BPWR, SMSD again")
            << QList<TChange>{{"SMSD", "a,1,BRX"}, {"BPWR", "3,6"}, {"SMSD", "b,2,BRX"}}
            << QList<TChange>{{"BPWR", "3,6"}, {"SMSD", "b,2,BRX"}};
        // Character codes decide: "1" comes before "A", so C1WR precedes CALM, and SGDT precedes
        // SGDT2 because it is a prefix of it.
        QTest::addRow("digits sort before capitals")
            << QList<TChange>{{"SGDT2", "x"}, {"CALM", "OFF,,"}, {"SGDT", "y"}, {"C1WR", "1WIRE"},
                              {"S485", "LLS"}, {"S232", "LLS"}}
            << QList<TChange>{{"C1WR", "1WIRE"}, {"CALM", "OFF,,"}, {"S232", "LLS"},
                              {"S485", "LLS"}, {"SGDT", "y"}, {"SGDT2", "x"}};
        QTest::addRow("empty parameters stay empty")
            << QList<TChange>{{"TSID", ",,,"}, {"BTCF", ""}}
            << QList<TChange>{{"BTCF", ""}, {"TSID", ",,,"}};
    }

    void latestValueOnceInCommandOrder()
    {
        QFETCH(QList<TChange>, edits);
        QFETCH(QList<TChange>, written);

        CChangedSettings changes;
        for (const TChange &edit : edits)
            changes.setValue(edit.first, edit.second);
        QCOMPARE(walk(changes), written);
    }

    void aWriteDoesNotEmptyTheQueue()
    {
        CChangedSettings changes;
        changes.setValue("SMSD", "1");
        walk(changes);
        changes.setValue("BPWR", "2");
        changes.setValue("SMSD", "3");
        QCOMPARE(walk(changes), (QList<TChange>{{"BPWR", "2"}, {"SMSD", "3"}}));
    }

    void snapshotIsTakenAtReset()
    {
        CChangedSettings changes;
        changes.setValue("SMSD", "1");
        changes.setValue("SASD", "2");
        changes.reset();

        // An edit during the write changes the parameters still to come, but
        // adds no command to the running walk.
        changes.setValue("BPWR", "new");
        changes.setValue("SMSD", "latest");
        QString cmd;
        QString params;
        // The running walk holds SASD and SMSD. BPWR sorts ahead of both, so it would turn up here
        // if it had joined.
        changes.next(cmd, params);
        QCOMPARE(cmd, QStringLiteral("SASD"));
        QCOMPARE(params, QStringLiteral("2"));
        changes.next(cmd, params);
        QCOMPARE(cmd, QStringLiteral("SMSD"));
        QCOMPARE(params, QStringLiteral("latest"));
        QVERIFY(changes.atEnd());
    }

    void clearEmptiesTheQueue()
    {
        CChangedSettings changes;
        changes.setValue("SMSD", "1");
        changes.setValue("SASD", "2");
        changes.reset();
        changes.clear();
        QVERIFY(changes.values().isEmpty());

        // A walk already under way finds its command gone: empty parameters.
        QString cmd;
        // Clearing drops the values but not the commands noted by reset, so SASD is still named
        // below. The preset text shows that next overwrites its argument.
        QString params = "stale";
        changes.next(cmd, params);
        QCOMPARE(cmd, QStringLiteral("SASD"));
        QCOMPARE(params, QString());

        QCOMPARE(walk(changes), QList<TChange>());
    }

    void nextAtTheEndGivesNothing()
    {
        CChangedSettings changes;
        changes.reset();
        QVERIFY(changes.atEnd());
        // Both are filled beforehand, so the checks fail if next leaves them alone at the end.
        QString cmd = "x";
        QString params = "y";
        changes.next(cmd, params);
        QCOMPARE(cmd, QString());
        QCOMPARE(params, QString());
    }
};

QTEST_GUILESS_MAIN(tst_CChangedSettings)
#include "tst_CChangedSettings.moc"
