/*
 * Checks the conversion between text and Windows-1252 bytes, the splitting of text into lines, and
 * the reading and writing of whole text files. Letters outside the code page are replaced by their
 * nearest spelling, or by a question mark where there is none, and the tests hold the encoder to
 * that same spelling. The file tests join the parts: lines go out as encoded bytes with CR LF ends
 * and must come back as the same list.
 */
#include "platform/TextCodec.h"
#include "support/TestMain.h"

#include <QFile>
#include <QTemporaryDir>

using namespace tarvik;

class TestTextCodec : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void roundTripsEveryByte()
    {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(static_cast<char>(b));
        // Windows-1252 assigns no character to a few bytes, such as 0x81; these must survive the
        // round trip too.
        QCOMPARE(encodeWindows1252(decodeWindows1252(all)), all);
        QCOMPARE(decodeWindows1252("\x80\xB0\xD8"), QString::fromUtf8("€°Ø"));
    }
    void unrepresentableBecomesQuestionMark()
    {
        // The emoji takes two UTF-16 units but gives a single question mark.
        QCOMPARE(encodeWindows1252(QString::fromUtf8("a€Ωb😀")), QByteArray("a\x80?b?"));
    }
    void splitLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        // An empty text has no lines at all, not one empty line.
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("crlf") << "a\r\nb\r\n" << QStringList{"a", "b"};
        QTest::newRow("lf only") << "a\nb\n" << QStringList{"a", "b"};
        QTest::newRow("no final break") << "a\r\nb" << QStringList{"a", "b"};
        QTest::newRow("blank line kept") << "a\r\n\r\nb\r\n" << QStringList{"a", "", "b"};
        QTest::newRow("lone cr ends a line") << "a\rb\n" << QStringList{"a", "b"};
        QTest::newRow("cr only") << "a\rb\r" << QStringList{"a", "b"};
        QTest::newRow("mixed ends") << "a\r\nb\nc\rd" << QStringList{"a", "b", "c", "d"};
        // The first CR ends "a"; the CR LF after it counts as one end and closes an empty line.
        QTest::newRow("cr then crlf: two ends") << "a\r\r\nb" << QStringList{"a", "", "b"};
        QTest::newRow("lf then cr: two ends") << "a\n\rb" << QStringList{"a", "", "b"};
        // CR LF, LF and CR each end one blank line, which makes three before the "a".
        QTest::newRow("blank lines of each end") << "\r\n\n\ra" << QStringList{"", "", "", "a"};
    }
    void splitLines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(tarvik::splitLines(text), lines);
    }
    void nearestSpelling_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        // Only what does not fit is changed: ó is in the code page and stays, while Ł and ź lose
        // their marks.
        QTest::newRow("stroke L") << "Łukasz Łódź"
                                  << "Lukasz Lódz";
        QTest::newRow("stroke l") << "Paweł"
                                  << "Pawel";
        QTest::newRow("double acute") << "Erdős Ű"
                                      << "Erdos U";
        QTest::newRow("comma below") << "Ștefan Țuțea"
                                     << "Stefan Tutea";
        QTest::newRow("caron, in the code page") << "Šimon Žák"
                                                 << "Šimon Žák";
        QTest::newRow("caron, not in it") << "Čapek Řehoř"
                                          << "Capek Rehor";
        QTest::newRow("stroke D") << "Đorđe"
                                  << "Dorde";
        QTest::newRow("stroke H") << "Ħal Għaxaq"
                                  << "Hal Ghaxaq";
        QTest::newRow("dotless i") << "Işık"
                                   << "Isik";
        QTest::newRow("middle dot l") << "Ŀl ŀl"
                                      << "Ll ll";
        QTest::newRow("slashed O stays") << "Søren Ø"
                                         << "Søren Ø";
        QTest::newRow("sharp s stays") << "Straße"
                                       << "Straße";
        QTest::newRow("capital sharp s") << "STRAẞE"
                                         << "STRAßE";
        // e with its mark composes to é, which fits. There is no composed q with a tilde, so that
        // mark is dropped.
        QTest::newRow("letter and combining mark") << "Jose\u0301 q\u0303"
                                                   << "José q";
        QTest::newRow("lone combining mark") << "\u0301a"
                                             << "a";
        QTest::newRow("ligature") << "ﬁsh"
                                  << "fish";
        QTest::newRow("full-width") << "ＡＢ"
                                    << "AB";
        QTest::newRow("no letter fits") << "Жук Ω"
                                        << "??? ?";
        QTest::newRow("outside 16 bits: one ?") << "a😀b"
                                                << "a?b";
        // Half of a surrogate pair is no character, yet it still costs one question mark and
        // leaves the x after it alone.
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + "x"
                                        << "?x";
        QTest::newRow("code page text unchanged") << "Café €‰ Œ"
                                                  << "Café €‰ Œ";
    }
    void nearestSpelling()
    {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        QCOMPARE(nearestWindows1252(text), stored);
        // The result must need no further replacement, whatever the row put in.
        QVERIFY(fitsWindows1252(stored));
        // What is written is the spelling, and it reads back as it is.
        QCOMPARE(encodeWindows1252(text), encodeWindows1252(stored));
        QCOMPARE(decodeWindows1252(encodeWindows1252(text)), stored);
    }
    void writesCrLfAndReadsBack()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("f.txt");
        const QStringList lines{QString::fromUtf8("DLØABC*47°"), "", "x"};
        QVERIFY(writeTextLines(path, lines));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The literal is split after \xD8 because the hex escape would otherwise take A, B and C
        // as further digits. The empty second line shows as two CR LF in a row.
        QCOMPARE(f.readAll(), QByteArray("DL\xD8"
                                         "ABC*47\xB0\r\n\r\nx\r\n"));
        QCOMPARE(readTextLines(path).value(), lines);
    }
    void unreadableFileGivesNothing()
    {
        // A file that cannot be read gives no value, which a caller can tell from an empty list of
        // lines.
        QVERIFY(!readTextLines("/nonexistent/dir/file").has_value());
    }
};

// The class has Q_OBJECT and is defined in a .cpp file, so the moc output is included here, after
// the definition it needs.
TARVIK_TEST_MAIN_CORE(TestTextCodec)
#include "TestTextCodec.moc"
