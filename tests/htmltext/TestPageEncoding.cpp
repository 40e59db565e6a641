// Which encoding a page is read in, in a browser's order: byte-order mark,
// Content-Type header, <meta> in the first 1024 bytes, Windows-1252.

#include "htmltext/PageEncoding.h"
#include "support/TestMain.h"

#include <QObject>
#include <QTest>

// Qt Test calls a slot ending in _data first and then runs the slot of the same name once for each
// row, so a new case needs only a new row. The stages are checked alone as well as joined:
// labels() covers the name lookup, prescanReadsOnly1024Bytes() the two searches for a tag,
// detect() the choice between the sources, malformedUtf8() the repair of bytes, and decode() the
// text that comes out at the end.
class TestPageEncoding : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void detect_data()
    {
        // Values bind to columns by position, so a row must stream body, header, encoding and mark
        // length in this order and with exactly these types.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<int>("bom");
        const QByteArray page = "<html><body>x</body></html>";
        // clang-format off
        QTest::newRow("nothing declared") << page << QByteArray() << QByteArray("windows-1252") << 0;
        QTest::newRow("UTF-8 BOM") << "\xef\xbb\xbf" + page << QByteArray() << QByteArray("UTF-8") << 3;
        // Only the mark is UTF-16 here. The page behind it stays ASCII, which does not matter
        // because detect() decodes nothing.
        QTest::newRow("UTF-16LE BOM") << "\xff\xfe" + page << QByteArray() << QByteArray("UTF-16LE") << 2;
        QTest::newRow("UTF-16BE BOM") << "\xfe\xff" + page << QByteArray() << QByteArray("UTF-16BE") << 2;
        // All three sources disagree: the mark says UTF-8, the header windows-1251 and the tag
        // koi8-r. The 3 shows that the mark decided, as the other two sources leave the length at
        // 0.
        QTest::newRow("BOM beats header and meta") << "\xef\xbb\xbf<meta charset=koi8-r>" + page << QByteArray("text/html; charset=windows-1251") << QByteArray("UTF-8") << 3;
        QTest::newRow("header") << page << QByteArray("text/html; charset=utf-8") << QByteArray("UTF-8") << 0;
        QTest::newRow("header quoted, upper case, more parameters") << page << QByteArray("text/html; q=1; CHARSET=\"KOI8-R\"; x=y") << QByteArray("KOI8-R") << 0;
        QTest::newRow("header beats meta") << "<meta charset=utf-8>" + page << QByteArray("text/html;charset=windows-1251") << QByteArray("windows-1251") << 0;
        // A label without a byte order means little-endian. The header is believed even though the
        // body is plainly ASCII, unlike the same label in a tag further down.
        QTest::newRow("header UTF-16 is taken as said") << page << QByteArray("text/html; charset=utf-16") << QByteArray("UTF-16LE") << 0;
        // A name that cannot be resolved counts as no declaration, so the search moves on to the
        // next source instead of falling straight to the default.
        QTest::newRow("unknown header name, meta used") << "<meta charset=utf-8>" + page << QByteArray("text/html; charset=x-nonsense") << QByteArray("UTF-8") << 0;
        QTest::newRow("header without charset") << "<meta charset='iso-8859-2'>" + page << QByteArray("text/html") << QByteArray("ISO-8859-2") << 0;
        QTest::newRow("meta charset unquoted") << "<head><meta charset=utf-8>" + page << QByteArray() << QByteArray("UTF-8") << 0;
        QTest::newRow("meta charset spaced, upper case") << "<META CHARSET = \" UTF-8 \">" + page << QByteArray() << QByteArray("UTF-8") << 0;
        QTest::newRow("meta http-equiv content") << "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">" + page << QByteArray() << QByteArray("windows-1250") << 0;
        QTest::newRow("meta content before http-equiv, single quotes") << "<meta content='text/html;charset=koi8-u' http-equiv='content-type'/>" + page << QByteArray() << QByteArray("KOI8-U") << 0;
        // A charset inside content counts only when the same tag also has http-equiv, in either
        // order, as the row above shows.
        QTest::newRow("meta content without http-equiv is ignored") << "<meta content=\"text/html; charset=koi8-r\">" + page << QByteArray() << QByteArray("windows-1252") << 0;
        QTest::newRow("meta inside a comment is ignored") << "<!-- <meta charset=koi8-r> --><meta charset=utf-8>" + page << QByteArray() << QByteArray("UTF-8") << 0;
        // The scan has to step over quoted attribute values as a whole. A plain search for the
        // text "<meta" would wrongly give KOI8-R here.
        QTest::newRow("meta in an attribute value is ignored") << "<div title='<meta charset=koi8-r>'></div>" + page << QByteArray() << QByteArray("windows-1252") << 0;
        // A tag that can be read byte by byte as ASCII cannot stand in a UTF-16 page, so the label
        // is replaced.
        QTest::newRow("meta UTF-16 means UTF-8") << "<meta charset=utf-16>" + page << QByteArray() << QByteArray("UTF-8") << 0;
        // This replacement holds for tags only. From a header the label keeps its own decoding, as
        // the last row of decode_data() shows.
        QTest::newRow("meta x-user-defined means Windows-1252") << "<meta charset=x-user-defined>" + page << QByteArray() << QByteArray("windows-1252") << 0;
        QTest::newRow("unknown meta, later one used") << "<meta charset=bogus><meta charset=utf-8>" + page << QByteArray() << QByteArray("UTF-8") << 0;
        QTest::newRow("unknown name only") << "<meta charset=bogus>" + page << QByteArray() << QByteArray("windows-1252") << 0;
        QTest::newRow("latin1 means Windows-1252") << "<meta charset=latin1>" + page << QByteArray() << QByteArray("windows-1252") << 0;
        QTest::newRow("us-ascii means Windows-1252") << page << QByteArray("text/html; charset=us-ascii") << QByteArray("windows-1252") << 0;
        // The filler makes 13 + 1100 + 8 = 1121 bytes, so a tag placed after it starts beyond the
        // 1024 bytes of the prescan and only the search of the head can find it.
        const QByteArray longHead = "<head><style>" + QByteArray(1100, ' ') + "</style>";
        QTest::newRow("meta later in the head") << longHead + "<meta charset=utf-8></head>" + page << QByteArray() << QByteArray("UTF-8") << 0;
        // Script content is text, not markup: the koi8-r tag inside it is passed over and the real
        // one behind the script is used.
        QTest::newRow("meta in a late script is no declaration") << longHead + "<script>'<meta charset=koi8-r>'</script><meta charset=utf-8>" + page << QByteArray() << QByteArray("UTF-8") << 0;
        // The search stops with the head, so this page ends at the default although its tag is
        // well formed.
        QTest::newRow("meta in the body is too late") << longHead + "</head><body><p>x</p><meta charset=utf-8>" << QByteArray() << QByteArray("windows-1252") << 0;
        QTest::newRow("iso-8859-9 means Windows-1254") << "<meta charset=iso-8859-9>" + page << QByteArray() << QByteArray("windows-1254") << 0;
        // clang-format on
    }
    void detect()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, header);
        QFETCH(QByteArray, encoding);
        QFETCH(int, bom);
        const tarvik::PageEncoding enc = tarvik::detectPageEncoding(body, header);
        QCOMPARE(enc.name, encoding);
        // QCOMPARE wants the same type on both sides, hence the cast of the int column.
        QCOMPARE(enc.bomLength, qsizetype(bom));
    }

    // The prescan alone reads 1024 bytes; only the search of the head goes on.
    void prescanReadsOnly1024Bytes()
    {
        // The tag starts at offset 1024, the first byte the prescan does not read. Cutting 30
        // bytes off the front moves its 20 bytes to offsets 994 to 1013, wholly inside the limit.
        const QByteArray late = QByteArray(1024, ' ') + "<meta charset=utf-8>";
        QCOMPARE(tarvik::prescanMetaCharset(late), QByteArray());
        QCOMPARE(tarvik::prescanMetaCharset(late.mid(30)), QByteArray("UTF-8"));
        QCOMPARE(tarvik::headMetaCharset(late), QByteArray("UTF-8"));
    }

    void labels_data()
    {
        QTest::addColumn<QByteArray>("label");
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("utf8") << QByteArray("utf8") << QByteArray("UTF-8");
        // Case is ignored and whitespace is trimmed at both ends, but not inside: "utf 8" in the
        // last row stays unknown.
        QTest::newRow("padded, mixed case") << QByteArray(" \tUtF-8\n") << QByteArray("UTF-8");
        QTest::newRow("iso-8859-1") << QByteArray("ISO-8859-1") << QByteArray("windows-1252");
        QTest::newRow("ascii") << QByteArray("ascii") << QByteArray("windows-1252");
        QTest::newRow("shift_jis") << QByteArray("Shift_JIS") << QByteArray("Shift_JIS");
        QTest::newRow("gb2312 means GBK") << QByteArray("gb2312") << QByteArray("GBK");
        QTest::newRow("tis-620") << QByteArray("tis-620") << QByteArray("windows-874");
        // An empty name is the answer for an unknown label, and an empty label gives the same.
        QTest::newRow("unknown") << QByteArray("klingon") << QByteArray();
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("inner space is no label") << QByteArray("utf 8") << QByteArray();
    }
    void labels()
    {
        QFETCH(QByteArray, label);
        QFETCH(QByteArray, name);
        QCOMPARE(tarvik::encodingForLabel(label), name);
    }

    void malformedUtf8_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // clang-format off
        QTest::newRow("valid") << QByteArray("a\xe2\x82\xac\xf0\x9f\x98\x80") << QStringLiteral("a\u20AC\U0001F600");
        QTest::newRow("lone continuation") << QByteArray("\x80") << QStringLiteral("\uFFFD");
        // E3 83 is a correct beginning of a three-byte character, so both bytes together become
        // one mark.
        QTest::newRow("truncated at the end, one mark") << QByteArray("\xe3\x83") << QStringLiteral("\uFFFD");
        // The literal is split because A is a hex digit and would otherwise be read as part of the
        // escape \x98.
        QTest::newRow("truncated before ASCII") << QByteArray("\xf0\x9f\x98" "A") << QStringLiteral("\uFFFDA");
        // C0 can never begin a character, so it gets a mark of its own and leaves 80 as a lone
        // continuation byte with a second one.
        QTest::newRow("overlong, one mark a byte") << QByteArray("\xc0\x80") << QStringLiteral("\uFFFD\uFFFD");
        // After ED only 80 to 9F may follow, which keeps surrogates out. A0 therefore does not
        // join it, and each of the three bytes is marked singly.
        QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << QStringLiteral("\uFFFD\uFFFD\uFFFD");
        // After F4 the second byte may be at most 8F, so 90 breaks the sequence at once and four
        // marks result.
        QTest::newRow("beyond U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << QStringLiteral("\uFFFD\uFFFD\uFFFD\uFFFD");
        // E2 82 is cut short by the next E2 and becomes one mark. That E2 must not be swallowed,
        // since it begins a complete euro sign.
        QTest::newRow("cut by a new start") << QByteArray("\xe2\x82\xe2\x82\xac") << QStringLiteral("\uFFFD\u20AC");
        // clang-format on
    }
    void malformedUtf8()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        // The repaired bytes are already valid, so fromUtf8() only converts them and the marks
        // counted are those of toValidUtf8(). The next check holds decodePage() to the same
        // result.
        QCOMPARE(QString::fromUtf8(tarvik::toValidUtf8(bytes)), text);
        QCOMPARE(tarvik::decodePage(bytes, "text/html; charset=utf-8"), text);
    }

    void decode_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QString>("text");
        // clang-format off
        QTest::newRow("Windows-1252 high bytes") << QByteArray("\x80\x81\x93\x94\xe9\xff") << QByteArray() << QStringLiteral("\u20AC\u0081\u201C\u201D\u00E9\u00FF");
        // The mark chooses the encoding and is then skipped; left in, it would show up as U+FEFF
        // at the start of the text.
        QTest::newRow("UTF-8 BOM removed") << QByteArray("\xef\xbb\xbf\xc3\xa9") << QByteArray() << QStringLiteral("\u00E9");
        // The length is given because the data holds a zero byte, where a QByteArray built from a
        // bare literal would end.
        QTest::newRow("UTF-16LE BOM removed") << QByteArray("\xff\xfe\xe9\x00\xac\x20", 6) << QByteArray() << QStringLiteral("\u00E9\u20AC");
        QTest::newRow("UTF-16BE by BOM") << QByteArray("\xfe\xff\x00\xe9\x20\xac", 6) << QByteArray() << QStringLiteral("\u00E9\u20AC");
        // After the mark, E9 00 makes one character and 41 is half of another. It vanishes without
        // a replacement mark, unlike a truncated UTF-8 sequence.
        QTest::newRow("UTF-16 lone last byte dropped") << QByteArray("\xff\xfe\xe9\x00\x41", 5) << QByteArray() << QStringLiteral("\u00E9");
        QTest::newRow("invalid UTF-8") << QByteArray("a\xff") << QByteArray("text/html; charset=utf-8") << QStringLiteral("a\uFFFD");
        QTest::newRow("KOI8-R") << QByteArray("\xf0\xd2\xc9\xd7\xc5\xd4") << QByteArray("text/html; charset=koi8-r") << QStringLiteral("\u041F\u0440\u0438\u0432\u0435\u0442");
        QTest::newRow("Windows-1250") << QByteArray("\x8a\x9a\xe8") << QByteArray("text/html; charset=windows-1250") << QStringLiteral("\u0160\u0161\u010D");
        QTest::newRow("Shift_JIS") << QByteArray("\x93\xfa\x96\x7b") << QByteArray("text/html; charset=shift_jis") << QStringLiteral("\u65E5\u672C");
        // ASCII stays as it is, and bytes from 80 up land in the private use area at F700 plus the
        // byte: 80 gives U+F780, FF gives U+F7FF.
        QTest::newRow("x-user-defined") << QByteArray("a\x80\xff") << QByteArray("text/html; charset=x-user-defined") << QStringLiteral("a\uF780\uF7FF");
        // clang-format on
    }
    void decode()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, header);
        QFETCH(QString, text);
        QCOMPARE(tarvik::decodePage(body, header), text);
    }
};

TARVIK_TEST_MAIN_CORE(TestPageEncoding)
#include "TestPageEncoding.moc"
