/*
 * Checks the reading and writing of ADIF, the tagged text format of amateur radio logs. Its main
 * claim is that readAdif, which takes the bytes whole, and readAdifFile, which streams records
 * from a path to a callback, give the same header and records. The stream is also tested for
 * refusing unsuitable paths, stopping at the callback's word and failing when the file shrinks
 * under it. The rest covers the limit on a field's size, a field written and read back, and
 * positions turned into ADIF text and back into degrees.
 */
#include "platform/AtomicFile.h"
#include "records/Adif.h"
#include "support/TestMain.h"

#include <QFile>
#include <QTemporaryDir>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

using namespace tarvik;

namespace
{

// A record written as "NAME=value|NAME=value" for short table rows.
QString shown(const AdifRecord &r)
{
    // Order and repeated names are kept, so a comparison notices both. A bar inside a value would
    // look like a separator; the table rows have none.
    QStringList parts;
    for (const AdifField &f : r.fields)
        parts.append(f.name + u'=' + f.value);
    return parts.join(u'|');
}

// One string per record, so a dropped or an extra record changes the list's length and fails the
// comparison.
QStringList shown(const QList<AdifRecord> &records)
{
    QStringList out;
    for (const AdifRecord &r : records)
        out.append(shown(r));
    return out;
}

// The read system calls this process has made so far.
qint64 readCalls()
{
    // The count stands in the line that begins with "syscr:", whose six characters are skipped:
    // "syscr: 120" gives 120. -1 means no count, either because the file cannot be opened or
    // because the line is absent. Reading it takes some calls too, so the difference of two counts
    // is slightly more than the work between them.
    QFile io("/proc/self/io");
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : io.readAll().split('\n')) {
        if (line.startsWith("syscr:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

} // namespace

class TestAdif : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void read_data()
    {
        // Header and records are expected in the form shown gives; an empty header means no header
        // field was read. In the rows it is the number in a tag, not the next "<", that says where
        // the data ends.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QStringList>("records");
        // clang-format off
        QTest::newRow("header and two records") << QByteArray("made by hand\n<ADIF_VER:5>3.1.4 <EOH>\n<CALL:4>W1AW <NAME:5>Hiram <EOR>\n<CALL:5>K1ABC <EOR>\n") << "ADIF_VER=3.1.4" << QStringList{"CALL=W1AW|NAME=Hiram", "CALL=K1ABC"};
        QTest::newRow("tags in any case") << QByteArray("<eoh><call:4>W1AW<Eor><CaLl:5>K1ABC<eOr>") << "" << QStringList{"CALL=W1AW", "CALL=K1ABC"};
        QTest::newRow("no header, no <EOH>") << QByteArray("<CALL:4>W1AW <EOR>") << "" << QStringList{"CALL=W1AW"};
        // With no <EOH> nothing sets a header apart, so PROGRAMID falls to the first record.
        QTest::newRow("header text without <EOH>") << QByteArray("exported\n<PROGRAMID:3>abc\n<CALL:4>W1AW <EOR>") << "" << QStringList{"PROGRAMID=abc|CALL=W1AW"};
        QTest::newRow("data type given") << QByteArray("<LAT:11:L>N041 42.882<EOR>") << "" << QStringList{"LAT=N041 42.882"};
        // Two characters are taken; the AW left over counts as text between tags and is skipped.
        QTest::newRow("length shorter than the text") << QByteArray("<CALL:2>W1AW <EOR>") << "" << QStringList{"CALL=W1"};
        QTest::newRow("length zero") << QByteArray("<NAME:0><CALL:4>W1AW<EOR>") << "" << QStringList{"NAME=|CALL=W1AW"};
        QTest::newRow("unknown fields kept, text between skipped") << QByteArray("<CALL:4>W1AW comment <APP_X_Y:3>abc <EOR>") << "" << QStringList{"CALL=W1AW|APP_X_Y=abc"};
        QTest::newRow("a < inside data") << QByteArray("<NAME:5>a<b>c<CALL:4>W1AW<EOR>") << "" << QStringList{"NAME=a<b>c|CALL=W1AW"};
        QTest::newRow("last record without <EOR>") << QByteArray("<CALL:4>W1AW<EOR><CALL:5>K1ABC") << "" << QStringList{"CALL=W1AW", "CALL=K1ABC"};
        // The length is clipped to the four bytes there are, and the end of the input closes the
        // record without an <EOR>.
        QTest::newRow("length beyond the end") << QByteArray("<CALL:40>W1AW") << "" << QStringList{"CALL=W1AW"};
        QTest::newRow("tag without length skipped") << QByteArray("<CALL>W1AW<NAME:3>Bob<EOR>") << "" << QStringList{"NAME=Bob"};
        QTest::newRow("length not a number") << QByteArray("<CALL:x>W1AW<NAME:3>Bob<EOR>") << "" << QStringList{"NAME=Bob"};
        QTest::newRow("unclosed tag at the end") << QByteArray("<CALL:4>W1AW<EOR><CALL:4") << "" << QStringList{"CALL=W1AW"};
        // The second "<" begins a new tag, and the unfinished one before it is given up.
        QTest::newRow("tag broken by another") << QByteArray("<CALL:4<CALL:4>W1AW<EOR>") << "" << QStringList{"CALL=W1AW"};
        QTest::newRow("empty records dropped") << QByteArray("<EOR><EOR><CALL:4>W1AW<EOR>") << "" << QStringList{"CALL=W1AW"};
        QTest::newRow("UTF-8, length in bytes") << QByteArray("<NAME:7>M\xc3\xbcller <EOR>") << "" << QStringList{QString::fromUtf8("NAME=M\xc3\xbcller")};
        // Six bytes would give "Mülle" and leave an r before the tag. Six characters reach the
        // space before <EOR>, so here the length counts characters.
        QTest::newRow("UTF-8, length in characters") << QByteArray("<NAME:6>M\xc3\xbcller <EOR>") << "" << QStringList{QString::fromUtf8("NAME=M\xc3\xbcller")};
        // Five characters would stop before "rX" and not at a tag, so the length stays one of
        // bytes: M, two for ü, l and l make "Müll".
        QTest::newRow("UTF-8, length in bytes, data run on") << QByteArray("<NAME:5>M\xc3\xbcllerX<EOR>") << "" << QStringList{QString::fromUtf8("NAME=M\xc3\xbcll")};
        // 0xFC cannot occur in UTF-8, so the bytes are read as Windows-1252, where it is ü.
        QTest::newRow("Windows-1252 file") << QByteArray("<NAME:6>M\xfcller<EOR>") << "" << QStringList{QString::fromUtf8("NAME=M\xc3\xbcller")};
        // Too large for 64 bits but still a number, so it is clipped to the end like other lengths
        // that are too long. The x in an earlier row is no number and loses the field.
        QTest::newRow("huge length") << QByteArray("<NAME:99999999999999999999>ab") << "" << QStringList{"NAME=ab"};
        QTest::newRow("name not ASCII") << QByteArray("<N\xc3\x84ME:3>Bob<CALL:4>W1AW<EOR>") << "" << QStringList{"CALL=W1AW"};
        // Spaces around a name are trimmed, but one inside it makes the field unusable, and its
        // data is skipped with it.
        QTest::newRow("name with a space inside") << QByteArray("<MY NAME:3>Bob< CALL :4>W1AW<EOR>") << "" << QStringList{"CALL=W1AW"};
        QTest::newRow("nothing") << QByteArray() << "" << QStringList{};
        QTest::newRow("no tags") << QByteArray("just text") << "" << QStringList{};
        // clang-format on
    }
    void read()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, header);
        QFETCH(QStringList, records);
        const AdifFile file = readAdif(bytes);
        QCOMPARE(shown(file.header), header);
        QCOMPARE(shown(file.records), records);

        // Read from a file as a stream, the same records come out.
        QTemporaryDir dir;
        const QString path = dir.filePath("log.adi");
        QVERIFY(writeFileAtomically(path, bytes));
        QList<AdifRecord> streamed;
        // The callback is handed each record to keep and returns true to go on. Fields of the
        // header do not pass through it; they come back in the result.
        const AdifFileRead read = readAdifFile(path, kAdifFileMaxBytes, [&](AdifRecord &&r) {
            streamed.append(std::move(r));
            return true;
        });
        QVERIFY(read.ok);
        QCOMPARE(shown(read.header), header);
        QCOMPARE(shown(streamed), records);
    }

    // A file of several of the stream's pages, with UTF-8 characters and
    // fields across the seams, reads as the same bytes held whole; and a
    // file with one byte that is no UTF-8 at its very end reads as
    // Windows-1252 throughout.
    void streamAcrossPages_data()
    {
        QTest::addColumn<bool>("utf8");
        QTest::newRow("UTF-8") << true;
        QTest::newRow("Windows-1252 by its last byte") << false;
    }
    void streamAcrossPages()
    {
        QFETCH(bool, utf8);
        QByteArray bytes = "<ADIF_VER:5>3.1.4 <EOH>\n";
        // The run of x grows from 0 to 299 and starts over, so records differ in length and page
        // seams can fall at different places in them. The length of CALL is the digits plus one
        // for the K: 12 gives <CALL:3>K12.
        for (int i = 0; bytes.size() < (5 << 20); ++i) {
            const QByteArray name = "M\xc3\xbcller " + QByteArray(i % 300, 'x');
            bytes += "<CALL:" + QByteArray::number(QByteArray::number(i).size() + 1) + ">K" +
                     QByteArray::number(i) + " <NAME:" + QByteArray::number(name.size()) + ">" +
                     name + " <QTH:6>M\xc3\xbcnch <EOR>\n";
        }
        // The byte lies after the last <EOR>, so it adds no field and only changes the encoding.
        // The stream must know of it before it hands out the first record; deciding page by page
        // would give early records as UTF-8 and fail the comparison.
        if (!utf8)
            bytes += "\xfc";
        QTemporaryDir dir;
        const QString path = dir.filePath("log.adi");
        QVERIFY(writeFileAtomically(path, bytes));
        const AdifFile whole = readAdif(bytes);
        qsizetype k = 0;
        bool same = true;
        // Compared as they arrive, so the streamed records need no second list. The test of k
        // comes before the index, which keeps a surplus record from reading past the end.
        const AdifFileRead read = readAdifFile(path, kAdifFileMaxBytes, [&](AdifRecord &&r) {
            same = same && k < whole.records.size() && r == whole.records[k];
            ++k;
            return true;
        });
        QVERIFY(read.ok);
        QVERIFY(same);
        QCOMPARE(k, whole.records.size());
        // Two empty results would also be equal; this makes sure that a large number of records
        // was compared.
        QVERIFY(k > 10000);
        // Shows that both readers took the intended encoding and did not merely agree. Read as
        // Windows-1252, the two bytes of ü become two characters, and the name no longer starts
        // with "Müller".
        QCOMPARE(whole.records[1].value(u"NAME").startsWith(QString::fromUtf8("M\xc3\xbcller")),
                 utf8);
    }

    // What is not a regular file, or is larger than the bound, is refused
    // before a byte is read, and nothing waits on a FIFO.
    void streamRefusesWhatIsNoFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("a FIFO") << "fifo"
                                << "a FIFO, not a regular file";
        QTest::newRow("/dev/zero") << "/dev/zero"
                                   << "a device, not a regular file";
        QTest::newRow("a sparse file past the bound") << "sparse"
                                                      << "larger than 1 MiB";
        // No branch below creates anything for this kind, so the path stays one without a file.
        QTest::newRow("missing") << "missing"
                                 << "no such file";
    }
    void streamRefusesWhatIsNoFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, refusal);
#ifdef Q_OS_WIN
        if (kind == "fifo" || kind.startsWith('/'))
            QSKIP("named pipes (mkfifo) and device files are POSIX's");
#endif
        QTemporaryDir dir;
        QString path = dir.filePath("log.adi");
        if (kind == "fifo") {
#ifndef Q_OS_WIN
            // Nobody opens the FIFO for writing, so an ordinary blocking open for reading would
            // hang the test here.
            QCOMPARE(::mkfifo(QFile::encodeName(path), 0600), 0);
#endif
        } else if (kind == "sparse") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // 8 GiB by length only: nothing is written, and the file system need not set aside the
            // space where it supports sparse files. The bound given below is 1 MiB.
            QVERIFY(f.resize(qint64(8) << 30));
        } else if (kind.startsWith('/')) {
            path = kind;
        }
        int records = 0;
        const AdifFileRead read = readAdifFile(path, qint64(1) << 20, [&](AdifRecord &&) {
            ++records;
            return true;
        });
        QVERIFY(!read.ok);
        QCOMPARE(read.refusal, refusal);
        // A refusal comes before the first record, so the caller has nothing to undo.
        QCOMPARE(records, 0);
    }

    // The reader stops when told to.
    void streamStops()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("log.adi");
        QVERIFY(writeFileAtomically(path, "<CALL:2>K1<EOR><CALL:2>K2<EOR><CALL:2>K3<EOR>"));
        int records = 0;
        // The callback returns true for the first record (1 < 2) and false for the second, so K3
        // is not delivered. Stopping this way is no failure: ok stays true.
        QVERIFY(
            readAdifFile(path, kAdifFileMaxBytes, [&](AdifRecord &&) { return ++records < 2; }).ok);
        QCOMPARE(records, 2);
    }

    // A file cut while it is read is read no further: the reading fails
    // with why, and the bytes the file no longer has are not asked for
    // again one at a time (which, for a long log, reads for hours).
    void streamStopsWhereTheFileWasCut()
    {
#ifdef Q_OS_WIN
        QSKIP("counts the read calls in /proc/self/io, which Linux alone has");
#endif
        QTemporaryDir dir;
        const QString path = dir.filePath("log.adi");
        QByteArray text;
        // A record is 29 bytes, so 3 MiB holds about 108,000 of them, more than the reader should
        // have taken in when the cut comes.
        while (text.size() < (qint64(3) << 20))
            text += "<CALL:5>K1ABC<NAME:2>Al<EOR>\n";
        QVERIFY(writeFileAtomically(path, text));
        int records = 0;
        const qint64 readsBefore = readCalls();
        QVERIFY(readsBefore >= 0);
        const AdifFileRead read = readAdifFile(path, kAdifFileMaxBytes, [&](AdifRecord &&) {
            // The cut is made from inside the callback, when the reader has the file open and has
            // handed out its first record.
            if (++records == 1)
                QFile::resize(path, 0);
            return true;
        });
        const qint64 reads = readCalls() - readsBefore;
        QVERIFY(!read.ok);
        QCOMPARE(read.refusal, QString("it changed while it was read"));
        // Records from bytes already read may still arrive after the cut, so only a count short of
        // the whole can be asked for.
        QVERIFY(records < text.count("<EOR>"));
        // Generous for reading in pages and for the counting itself, but far below the millions of
        // calls that going byte by byte through the lost part would take.
        QVERIFY2(reads < 1000, qPrintable(QString::number(reads) + " reads"));
    }

    void fieldCutToTheLimit()
    {
        // Two bytes over the limit, with the ü wholly beyond it, so the cut falls between
        // characters and leaves the full run of a.
        const QByteArray name = QByteArray(kAdifMaxFieldBytes, 'a') + "\xc3\xbc";
        QByteArray text = "<NAME:" + QByteArray::number(name.size()) + ">" + name + "<EOR>";
        const AdifFile file = readAdif(text);
        QCOMPARE(file.records.size(), 1);
        QCOMPARE(file.records[0].value(u"NAME"), QString(kAdifMaxFieldBytes, u'a'));
        // A cut in a character keeps none of it.
        text = "<NAME:" + QByteArray::number(kAdifMaxFieldBytes + 2) + ">" +
               QByteArray(kAdifMaxFieldBytes - 1, 'a') + "\xc3\xbc" + "bb<EOR>";
        QCOMPARE(readAdif(text).records[0].value(u"NAME"), QString(kAdifMaxFieldBytes - 1, u'a'));
    }

    void recordValue()
    {
        // CALL appears twice and the first one wins. A name that is not there gives an empty text,
        // the same as a field of length zero would.
        const AdifRecord r{{{"CALL", "W1AW"}, {"NAME", "Hiram"}, {"CALL", "K1ABC"}}};
        QCOMPARE(r.value(u"CALL"), QStringLiteral("W1AW"));
        QCOMPARE(r.value(u"NAME"), QStringLiteral("Hiram"));
        QCOMPARE(r.value(u"QTH"), QString());
    }

    void field_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("plain") << "CALL"
                               << "W1AW" << QByteArray("<CALL:4>W1AW");
        QTest::newRow("empty") << "NAME"
                               << "" << QByteArray("<NAME:0>");
        // The length written counts UTF-8 bytes: "München" has seven characters, but ü takes two
        // bytes, which makes 8.
        QTest::newRow("bytes of UTF-8")
            << "QTH" << QString::fromUtf8("M\xc3\xbcnchen") << QByteArray("<QTH:8>M\xc3\xbcnchen");
    }
    void field()
    {
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(QByteArray, text);
        QCOMPARE(adifField(name, value), text);
        // What is written reads back.
        const AdifFile file = readAdif(text + "<EOR>");
        // Holds for the empty value too: a record whose one field is empty still counts, while one
        // without fields is dropped.
        QCOMPARE(file.records.size(), 1);
        QCOMPARE(file.records[0].value(name), value);
    }

    void location_data()
    {
        QTest::addColumn<double>("degrees");
        QTest::addColumn<bool>("latitude");
        QTest::addColumn<QString>("text");
        // clang-format off
        QTest::newRow("north") << 41.7147 << true << "N041 42.882";
        // The sign goes into the letter and the rest is degrees and minutes: 0.7272 * 60 = 43.632.
        // Degrees are filled to three digits, for a latitude as well.
        QTest::newRow("west") << -72.7272 << false << "W072 43.632";
        QTest::newRow("south") << -33.87 << true << "S033 52.200";
        QTest::newRow("east") << 151.21 << false << "E151 12.600";
        QTest::newRow("zero latitude is north") << 0.0 << true << "N000 00.000";
        QTest::newRow("zero longitude is east") << 0.0 << false << "E000 00.000";
        // 0.9999999 * 60 is 59.999994, which rounds to 60.000 at three decimals. The minutes must
        // go back to zero and the degrees up by one, as the reader accepts no minutes of 60.
        QTest::newRow("rounding carries into the degrees") << 10.9999999 << true << "N011 00.000";
        QTest::newRow("pole") << 90.0 << true << "N090 00.000";
        QTest::newRow("date line") << -180.0 << false << "W180 00.000";
        // clang-format on
    }
    void location()
    {
        QFETCH(double, degrees);
        QFETCH(bool, latitude);
        QFETCH(QString, text);
        QCOMPARE(adifLocation(degrees, latitude), std::optional<QString>(text));
        const std::optional<double> back = adifLocationDegrees(text, latitude);
        QVERIFY(back);
        // The text keeps thousandths of a minute, so rounding may move the value by half of one,
        // which is 0.5 / 60000 of a degree.
        QVERIFY2(std::abs(*back - degrees) <= 0.5 / 60000, qPrintable(QString::number(*back)));
    }

    void locationOutside_data()
    {
        QTest::addColumn<double>("degrees");
        QTest::addColumn<bool>("latitude");
        QTest::newRow("latitude beyond 90") << 90.5 << true;
        QTest::newRow("longitude beyond -180") << -180.5 << false;
        // Comparisons with NaN are false, so a test for being beyond the limits would not catch it
        // by itself.
        QTest::newRow("not a number") << std::nan("") << true;
    }
    void locationOutside()
    {
        QFETCH(double, degrees);
        QFETCH(bool, latitude);
        QVERIFY(!adifLocation(degrees, latitude));
    }

    void locationDegrees_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("latitude");
        QTest::addColumn<double>("degrees"); // NaN: none
        const double none = std::nan("");
        // clang-format off
        QTest::newRow("north") << "N041 42.882" << true << 41.7147;
        QTest::newRow("lower-case letter") << "s033 52.200" << true << -33.87;
        // The reader takes less than the writer gives: degrees without leading zeros and minutes
        // without decimals.
        QTest::newRow("short degrees and minutes") << "W72 43" << false << -72.0 - 43.0 / 60;
        QTest::newRow("spaces around") << " E151 12.600 " << false << 151.21;
        QTest::newRow("pole") << "S090 00.000" << true << -90.0;
        QTest::newRow("longitude letter for a latitude") << "E041 42.882" << true << none;
        QTest::newRow("latitude letter for a longitude") << "N072 43.632" << false << none;
        QTest::newRow("minutes of 60") << "N041 60.000" << true << none;
        // The limit holds for degrees and minutes together: 90 alone is allowed, but a thousandth
        // of a minute more is not.
        QTest::newRow("beyond the pole") << "N090 00.001" << true << none;
        QTest::newRow("beyond the date line") << "E180 30.000" << false << none;
        QTest::newRow("four digits of degrees") << "N0041 42.882" << true << none;
        QTest::newRow("no space") << "N04142.882" << true << none;
        QTest::newRow("decimal degrees") << "41.7147" << true << none;
        QTest::newRow("trailing text") << "N041 42.882x" << true << none;
        QTest::newRow("three digits of minutes") << "N041 142.88" << true << none;
        QTest::newRow("empty") << "" << true << none;
        // clang-format on
    }
    void locationDegrees()
    {
        QFETCH(QString, text);
        QFETCH(bool, latitude);
        QFETCH(double, degrees);
        const std::optional<double> read = adifLocationDegrees(text, latitude);
        // NaN is not equal even to itself, so the marker for "none" has to be recognised with
        // isnan.
        if (std::isnan(degrees)) {
            QVERIFY2(!read, qPrintable(QString::number(read.value_or(0))));
        } else {
            QVERIFY(read);
            // Much tighter than the tolerance in location, because nothing is rounded to
            // thousandths here: 41 + 42.882 / 60 is 41.7147 but for floating-point error.
            // Seventeen digits show such a small difference in the message.
            QVERIFY2(std::abs(*read - degrees) < 1e-9, qPrintable(QString::number(*read, 'g', 17)));
        }
    }
};

TARVIK_TEST_MAIN_CORE(TestAdif)
#include "TestAdif.moc"
