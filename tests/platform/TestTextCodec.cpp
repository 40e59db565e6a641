/*
 * Checks the conversion between QString and Windows-1252 bytes, the splitting of text into lines,
 * and text files written with CR LF. A slot ending in _data supplies the rows for the slot of the
 * same name, which Qt Test runs once per row. The spelling tests tie three functions together:
 * nearestWindows1252 gives the text the code page can hold, encodeWindows1252 must write that same
 * text, and decodeWindows1252 must read it back unchanged. Another test repeats the spelling on
 * four threads, and the file tests compare both the raw bytes and the lines read back.
 */
#include "platform/TextCodec.h"
#include "support/TestMain.h"

#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <thread>
#include <vector>

using namespace tarvik;

class TestTextCodec : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void roundTripsEveryByte()
    {
        // Decoding has to give 256 different characters, or two bytes would come back as one. That
        // includes the bytes Windows-1252 assigns no character, such as 0x81, which must not turn
        // into "?".
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(static_cast<char>(b));
        QCOMPARE(encodeWindows1252(decodeWindows1252(all)), all);
        // Fixed values as well, since a wrong but reversible table would also pass the round trip.
        // 0x80 is the euro sign here, where Latin-1 has a control character.
        QCOMPARE(decodeWindows1252("\x80\xB0\xD8"), QString::fromUtf8("€°Ø"));
    }
    void noLetterBecomesQuestionMark()
    {
        // Ω has a nearest letter and becomes O; the emoji and the rune have none and cost one "?"
        // each. The emoji is two QChars in the QString, so replacing by QChar would give three
        // marks in all.
        QCOMPARE(encodeWindows1252(QString::fromUtf8("a€Ωb😀ᚠ")), QByteArray("a\x80Ob??"));
    }
    void splitLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        // Empty text has no lines at all, not one empty line.
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("crlf") << "a\r\nb\r\n" << QStringList{"a", "b"};
        QTest::newRow("lf only") << "a\nb\n" << QStringList{"a", "b"};
        // A break ends a line and does not open the next, so this text gives the same two lines
        // with or without a final CR LF.
        QTest::newRow("no final break") << "a\r\nb" << QStringList{"a", "b"};
        QTest::newRow("blank line kept") << "a\r\n\r\nb\r\n" << QStringList{"a", "", "b"};
        QTest::newRow("lone cr ends a line") << "a\rb\n" << QStringList{"a", "b"};
        QTest::newRow("cr only") << "a\rb\r" << QStringList{"a", "b"};
        QTest::newRow("mixed ends") << "a\r\nb\nc\rd" << QStringList{"a", "b", "c", "d"};
        // The first CR is not followed by LF and ends a line alone; the second pairs with the LF.
        // An empty line is left between them.
        QTest::newRow("cr then crlf: two ends") << "a\r\r\nb" << QStringList{"a", "", "b"};
        QTest::newRow("lf then cr: two ends") << "a\n\rb" << QStringList{"a", "", "b"};
        QTest::newRow("blank lines of each end") << "\r\n\n\ra" << QStringList{"", "", "", "a"};
    }
    void splitLines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        // Qualified because the slot of the same name would otherwise hide the function.
        QCOMPARE(tarvik::splitLines(text), lines);
    }
    void nearestSpelling_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        // Unicode has no decomposition for Ł, so stripping combining marks would not reach L; the
        // same goes for Đ, Ħ and ı below.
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
        // The code page has Š and Ž but neither Č nor Ř, so the caron goes only where the letter
        // with it cannot be stored.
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
        // Letter and mark are composed where a single character exists: e with U+0301 is é, which
        // the code page holds. There is none for q with U+0303, so the mark is dropped without a
        // "?".
        QTest::newRow("letter and combining mark") << "Jose\u0301 q\u0303"
                                                   << "José q";
        QTest::newRow("lone combining mark") << "\u0301a"
                                             << "a";
        QTest::newRow("ligature") << "ﬁsh"
                                  << "fish";
        QTest::newRow("full-width") << "ＡＢ"
                                    << "AB";
        QTest::newRow("other scripts") << "Жук Ω"
                                       << "Zhuk O";
        QTest::newRow("outside 16 bits: one ?") << "a😀b"
                                                << "a?b";
        // Put together from a QChar because a string literal may not name a lone surrogate.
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
        // Holds the table to its own rule: a stored text outside the code page could not survive
        // the round trip below.
        QVERIFY(fitsWindows1252(stored));
        // What is written is the spelling, and it reads back as it is.
        QCOMPARE(encodeWindows1252(text), encodeWindows1252(stored));
        QCOMPARE(decodeWindows1252(encodeWindows1252(text)), stored);
    }
    // A word of another script in Latin letters, "?" only where ICU has no
    // rule; what the code page holds stays as it is around it.
    void otherScripts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        QTest::newRow("Cyrillic") << "Дмитрий Жуков"
                                  << "Dmitriy Zhukov";
        QTest::newRow("Cyrillic capitals") << "ЮРИЙ ЩЕРБАКОВ"
                                           << "YURIY SHCHERBAKOV";
        QTest::newRow("Cyrillic soft sign") << "Наталья"
                                            << "Natal'ya";
        QTest::newRow("Ukrainian letters") << "Їжак Ґанна"
                                           << "Izhak Ganna";
        QTest::newRow("Greek") << "Ωμέγα Σωκράτης"
                               << "Omega Sokrates";
        QTest::newRow("Greek capitals") << "ΑΘΗΝΑ"
                                        << "ATHENA";
        QTest::newRow("Hebrew") << "דוד כהן"
                                << "dwd khn";
        QTest::newRow("Arabic") << "محمد علي"
                                << "mhmd 'ly";
        QTest::newRow("Chinese") << "王小明"
                                 << "wang xiao ming";
        QTest::newRow("Japanese kana") << "ひらがな カタカナ"
                                       << "hiragana katakana";
        QTest::newRow("katakana long vowel") << "スーパー"
                                             << "supa";
        QTest::newRow("Korean") << "한국어"
                                << "hangug-eo";
        QTest::newRow("Devanagari vowel signs") << "हिन्दी"
                                                << "hindi";
        // é and ß are in the code page and must survive even where a hyphen joins them to a
        // transliterated word.
        QTest::newRow("Latin beside Cyrillic") << "José Иванов-Straße"
                                               << "José Ivanov-Straße";
        QTest::newRow("Latin marks beside Cyrillic") << "Łukasz Петров"
                                                     << "Lukasz Petrov";
        QTest::newRow("emoji") << "73 😀 de Ωμέγα"
                               << "73 ? de Omega";
        QTest::newRow("no rule: runes") << "ᚠᚢ"
                                        << "??";
    }
    void otherScripts()
    {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        QCOMPARE(nearestWindows1252(text), stored);
        QCOMPARE(decodeWindows1252(encodeWindows1252(text)), stored);
    }
    // The background writer and the window's thread spell at the same time:
    // each gets the same letters as one thread alone.
    void spellsOnSeveralThreadsAtOnce()
    {
        const QStringList names{"Дмитрий Жуков", "Ωμέγα Σωκράτης", "王小明", "ひらがな カタカナ",
                                "محمد علي"};
        // The expected spellings are made on one thread before the others start, which then only
        // compare against them.
        QStringList alone;
        for (const QString &name : names)
            alone.append(nearestWindows1252(name));
        std::vector<std::thread> threads;
        // Mismatches are counted and judged after the join, since QCOMPARE on failure would return
        // only from the lambda it stands in.
        std::atomic<int> wrong{0};
        for (int t = 0; t < 4; ++t) {
            // t is copied because the loop goes on changing it; what is taken by reference
            // outlives the threads through the join below.
            threads.emplace_back([&, t] {
                for (int round = 0; round < 200; ++round) {
                    // Threads begin one name apart, so different scripts are spelled side by side:
                    // in round 0, threads 0 to 3 take names 0 to 3; in round 4, thread 3 takes 7 %
                    // 5 = 2.
                    const int i = (round + t) % names.size();
                    if (nearestWindows1252(names[i]) != alone[i])
                        ++wrong;
                }
            });
        }
        for (std::thread &thread : threads)
            thread.join();
        QCOMPARE(wrong.load(), 0);
    }
    void writesCrLfAndReadsBack()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("f.txt");
        const QStringList lines{QString::fromUtf8("DLØABC*47°"), "", "x"};
        QVERIFY(writeTextLines(path, lines));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The blank line is kept and the last line gets its CR LF too. The literal is split after
        // \xD8 because A, B and C are hex digits and would be read into the escape.
        QCOMPARE(f.readAll(), QByteArray("DL\xD8"
                                         "ABC*47\xB0\r\n\r\nx\r\n"));
        QCOMPARE(readTextLines(path).value(), lines);
    }
    void unreadableFileGivesNothing()
    {
        // A failed read must differ from an empty file, so the result holds no value instead of an
        // empty list.
        QVERIFY(!readTextLines("/nonexistent/dir/file").has_value());
    }
};

TARVIK_TEST_MAIN_CORE(TestTextCodec)
#include "TestTextCodec.moc"
