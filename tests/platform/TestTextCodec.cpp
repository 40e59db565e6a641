#include "platform/TextCodec.h"
#include "support/TestMain.h"

#include <QFile>
#include <QTemporaryDir>

using namespace tarvik;

class TestTextCodec : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roundTripsEveryByte()
    {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(static_cast<char>(b));
        QCOMPARE(encodeWindows1252(decodeWindows1252(all)), all);
        QCOMPARE(decodeWindows1252("\x80\xB0\xD8"), QString::fromUtf8("€°Ø"));
    }
    void unrepresentableBecomesQuestionMark()
    {
        QCOMPARE(encodeWindows1252(QString::fromUtf8("a€Ωb😀")), QByteArray("a\x80?b?"));
    }
    void splitLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("crlf") << "a\r\nb\r\n" << QStringList{"a", "b"};
        QTest::newRow("lf only") << "a\nb\n" << QStringList{"a", "b"};
        QTest::newRow("no final break") << "a\r\nb" << QStringList{"a", "b"};
        QTest::newRow("blank line kept") << "a\r\n\r\nb\r\n" << QStringList{"a", "", "b"};
        QTest::newRow("lone cr stays") << "a\rb\n" << QStringList{"a\rb"};
    }
    void splitLines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(tarvik::splitLines(text), lines);
    }
    void writesCrLfAndReadsBack()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("f.txt");
        const QStringList lines{QString::fromUtf8("DLØABC*47°"), "", "x"};
        QVERIFY(writeTextLines(path, lines));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("DL\xD8" "ABC*47\xB0\r\n\r\nx\r\n"));
        QCOMPARE(readTextLines(path).value(), lines);
    }
    void unreadableFileGivesNothing()
    {
        QVERIFY(!readTextLines("/nonexistent/dir/file").has_value());
    }
};

TARVIK_TEST_MAIN_CORE(TestTextCodec)
#include "TestTextCodec.moc"
