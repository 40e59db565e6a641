// A bounded file read by several threads at once, as a long list is: each
// gets the bytes of its own stretch, on every system.

#include "platform/AtomicFile.h"
#include "platform/BoundedFile.h"
#include "support/TestMain.h"

#include <QTemporaryDir>

#include <thread>
#include <vector>

using namespace tarvik;

class TestBoundedFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void threadsReadTheirOwnStretches()
    {
        // No byte repeats within 251, so a byte read from another offset
        // shows.
        constexpr qint64 kSize = qint64(8) << 20;
        QByteArray bytes(kSize, Qt::Uninitialized);
        for (qint64 i = 0; i < kSize; ++i)
            bytes[i] = char(i % 251);
        QTemporaryDir dir;
        const QString path = dir.filePath("List1.dat");
        QVERIFY(writeFileAtomically(path, bytes));

        BoundedFile file(path, kSize);
        QVERIFY(file.isOpen());
        constexpr int kThreads = 4;
        constexpr qint64 kChunk = 4096 + 7; // never on a page's edge
        std::vector<qint64> wrong(kThreads, 0);
        std::vector<std::thread> readers;
        for (int t = 0; t < kThreads; ++t) {
            readers.emplace_back([&, t] {
                const qint64 from = kSize * t / kThreads;
                const qint64 to = kSize * (t + 1) / kThreads;
                QByteArray got(kChunk, Qt::Uninitialized);
                for (qint64 at = from; at < to; at += kChunk) {
                    const qint64 want = std::min(kChunk, to - at);
                    if (file.readAt(got.data(), want, at) != want ||
                        QByteArrayView(got).first(want) != QByteArrayView(bytes).sliced(at, want))
                        ++wrong[t];
                }
            });
        }
        for (std::thread &r : readers)
            r.join();
        QCOMPARE(wrong, std::vector<qint64>(kThreads, 0));
        QCOMPARE(file.refusal(), QString());
    }
};

TARVIK_TEST_MAIN_CORE(TestBoundedFile)
#include "TestBoundedFile.moc"
