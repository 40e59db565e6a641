// The hashes of a list's callsigns, taken in and out in any order (repeats
// too), answer as a count of the callsigns held does.

#include "records/CallsignFilter.h"
#include "support/TestMain.h"

#include <QRandomGenerator>
#include <QTest>

#include <map>
#include <set>

using namespace tarvik;

class TestCallsignFilter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void answersAsACountDoes_data()
    {
        QTest::addColumn<int>("callsigns");
        QTest::addColumn<int>("steps");
        QTest::newRow("few callsigns, many repeats") << 8 << 4000;
        QTest::newRow("a table that grows and empties") << 3000 << 40000;
    }

    void answersAsACountDoes()
    {
        QFETCH(int, callsigns);
        QFETCH(int, steps);
        QRandomGenerator random(7);
        CallsignFilter filter;
        std::map<QString, int> held;
        size_t total = 0;
        for (int step = 0; step < steps; ++step) {
            const QString c = QStringLiteral("DL%1XY").arg(random.bounded(callsigns));
            // Mostly adds in the first half, mostly removes in the second,
            // so the table fills up and empties again.
            const bool adding = random.bounded(100) < (step < steps / 2 ? 70 : 30);
            if (adding) {
                filter.add(c);
                ++held[c];
                ++total;
            } else if (held[c] > 0) {
                filter.remove(c);
                --held[c];
                --total;
            }
            QCOMPARE(filter.size(), total);
            if (step % 97 == 0 || step == steps - 1) {
                // A callsign not held may still share its hash with one that
                // is (the hash is seeded anew in each process): only then may
                // the filter say "maybe".
                std::set<quint32> heldHashes;
                for (const auto &[callsign, count] : held) {
                    if (count > 0)
                        heldHashes.insert(CallsignFilter::hashOf(callsign));
                }
                for (int k = 0; k < callsigns; ++k) {
                    const QString other = QStringLiteral("DL%1XY").arg(k);
                    QCOMPARE(filter.mayContain(other),
                             heldHashes.count(CallsignFilter::hashOf(other)) > 0);
                    if (held[other] > 0)
                        QVERIFY(filter.mayContain(other));
                }
            }
        }
        filter.clear();
        QVERIFY(!filter.mayContain(u"DL0XY"));
        QCOMPARE(filter.size(), size_t(0));
    }
};

TARVIK_TEST_MAIN_CORE(TestCallsignFilter)
#include "TestCallsignFilter.moc"
