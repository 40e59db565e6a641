// Printing the list text: one printed line per text line in the list font,
// no wrapping, further pages; no default printer gives a message; and a
// real print job on a CUPS queue whose output is read back from its PDF.

#include "integration/ListOutput.h"
#include "integration/ListText.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

using namespace tarvik;

namespace
{

// Blocks until the program ends and returns what it printed. The exit code is optional: callers
// that judge by the text alone, such as pdfPages(), leave it out.
QString run(const QString &program, const QStringList &args, int *exitCode = nullptr)
{
    QProcess p;
    // Error messages go to stderr, so both channels are merged; start() can then quote what
    // lpadmin complained about.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    // After a minute the program is killed, and the second wait lets it end before p is destroyed
    // and before its exit status is read.
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
    }
    // A crashed or killed process has no meaningful exit code, so it gives -1, which callers
    // testing for 0 treat as failure.
    if (exitCode)
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAll());
}

// Reads the PDF back as text, page after page, for compareColumns(). Leading spaces are kept
// because the indentation is measured there; a failing pdftotext gives an empty list, which then
// fails the line count.
QStringList pdfLines(const QString &pdf)
{
    int code = 0;
    // The list font is fixed-pitch: 12 pt at 0.6 em per character.
    const QString text =
        run(QStringLiteral("pdftotext"),
            {QStringLiteral("-fixed"), QStringLiteral("7.2"), pdf, QStringLiteral("-")}, &code);
    if (code != 0)
        return {};
    QStringList lines;
    for (QString line : text.split(u'\n')) {
        // pdftotext ends a page with a form feed, which would otherwise stick to the first line of
        // the next page.
        line.remove(u'\f');
        while (line.endsWith(u' '))
            line.chop(1);
        // Blank lines come from page margins and spacing. compareColumns() drops the empty lines
        // of the list text too, so the counts still match.
        if (!line.isEmpty())
            lines.append(line);
    }
    return lines;
}

// Gives 0 when pdfinfo reports no page count, as for a file still incomplete;
// printsOnDefaultQueue() relies on that to keep waiting.
int pdfPages(const QString &pdf)
{
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// Rows depend on their index alone, so two calls with the same count give equal lists. Row 0 is
// K0AB without a name, 0°, Hartford, flag set; row 4 is K4AB, Bob, 28°, Köln, flag set. Empty
// names and the two-byte ö test the column alignment.
QList<ListTextRow> sampleRows(int count)
{
    QList<ListTextRow> rows;
    const QStringList cities{QStringLiteral("Hartford"), QStringLiteral("Köln"),
                             QStringLiteral("Leeds")};
    for (int i = 0; i < count; ++i)
        rows.append({QStringLiteral("K%1AB").arg(i), i % 3 ? QStringLiteral("Bob") : QString(),
                     QStringLiteral("%1°").arg(i * 7 % 360), cities[i % 3], i % 4 == 0});
    return rows;
}

// The printed lines are the text's lines with the same columns: the same
// characters, offset by the same indentation on every line.
void compareColumns(const QStringList &printed, const QString &listText)
{
    QStringList expected = listText.split(QStringLiteral("\r\n"));
    expected.removeAll(QString());
    // A mismatch returns from here, so printed[i] below stays within range.
    QCOMPARE(printed.size(), expected.size());
    // -1 means not measured yet; the first line sets the indentation that the others must share.
    qsizetype indent = -1;
    for (int i = 0; i < expected.size(); ++i) {
        // The list's own leading spaces merge with the page indentation, so the visible text is
        // searched for and those spaces are subtracted again. With 2 leading spaces and the text
        // found at 5, the shift is 3, and mid(3) gives back the 2 spaces and the text.
        const qsizetype at = printed[i].indexOf(expected[i].trimmed());
        QVERIFY2(at >= 0, qPrintable(printed[i] + " / " + expected[i]));
        const qsizetype shift = at - (expected[i].size() - expected[i].trimmed().size());
        if (indent < 0)
            indent = shift;
        QCOMPARE(shift, indent);
        QCOMPARE(printed[i].mid(indent), expected[i]);
    }
}

// A CUPS scheduler of our own: private configuration, spool and socket, one
// cups-pdf queue as the default printer writing into a folder of ours.
class PrivateCups
{
public:
    // Ends the scheduler first, while its temporary folder still exists; m_dir removes that folder
    // later, when the members are destroyed.
    ~PrivateCups()
    {
        if (m_cupsd.state() != QProcess::NotRunning) {
            m_cupsd.terminate(); // by its own process id
            if (!m_cupsd.waitForFinished(10000))
                m_cupsd.kill();
            m_cupsd.waitForFinished(2000);
        }
        // This file lies outside the temporary folder, so nothing else would remove it. The path
        // is empty if start() gave up before choosing a queue name.
        if (!m_pdfConf.isEmpty())
            QFile::remove(m_pdfConf);
    }

    // Known before the scheduler runs, so initTestCase() can point CUPS at it early. The Listen
    // line uses the same path.
    QString socket() const { return m_dir.filePath(QStringLiteral("cups.sock")); }
    QString outFolder() const { return m_dir.filePath(QStringLiteral("out")); }

    // Empty when running, else why not.
    QString start()
    {
        // A missing requirement is returned as a reason, which makes the test skip instead of
        // fail.
        if (geteuid() != 0)
            return QStringLiteral("the PDF printer's backend needs root");
        if (!QFile::exists(QStringLiteral("/usr/sbin/cupsd")) ||
            !QFile::exists(QStringLiteral("/usr/lib/cups/backend/cups-pdf")))
            return QStringLiteral("cups or printer-driver-cups-pdf is not installed");
        // The filters run as an unprivileged user and must reach the spool.
        QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::ExeOther);
        const QString d = m_dir.path();
        // write() does not create folders, and the configuration below names these, so they must
        // exist first.
        for (const char *sub : {"etc", "spool", "cache", "state", "tmp", "log", "out"})
            QDir().mkpath(d + u'/' + QLatin1String(sub));
        // The filters write their temporary files here as that user too.
        chmod(qPrintable(d + "/tmp"), 01777);
        // Listening on a socket file keeps this scheduler apart from one the system may run.
        // State, spool and logs stay in the temporary folder, while programs and data come from
        // the installed CUPS.
        if (!write(d + "/etc/cupsd.conf", "Listen " + socket() +
                                              "\nLogLevel warn\nWebInterface No\nBrowsing No\n"
                                              "<Location />\n  Order allow,deny\n  Allow all\n"
                                              "</Location>\n") ||
            !write(d + "/etc/cups-files.conf",
                   "ServerRoot " + d + "/etc\nRequestRoot " + d + "/spool\nCacheDir " + d +
                       "/cache\nStateDir " + d + "/state\nTempDir " + d + "/tmp\nErrorLog " + d +
                       "/log/error_log\nAccessLog " + d + "/log/access_log\nPageLog " + d +
                       "/log/page_log\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
                       "SystemGroup root\n"))
            return QStringLiteral("cannot write the scheduler's configuration");
        // cups-pdf reads its settings from a fixed folder, per queue name.
        const QString queue = QStringLiteral("tarviktest%1").arg(getpid());
        // The process id keeps parallel runs from sharing a file. The path is stored before
        // writing, so the destructor also removes a file written in part.
        m_pdfConf = QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(queue);
        if (!write(m_pdfConf,
                   "Out " + outFolder() + "\nAnonDirName " + outFolder() + "\nLabel 0\n"))
            return QStringLiteral("cannot write %1").arg(m_pdfConf);

        m_cupsd.setProcessChannelMode(QProcess::ForwardedChannels);
        // -f keeps cupsd in the foreground: m_cupsd then remains the scheduler itself, and the
        // destructor can stop it.
        m_cupsd.start(QStringLiteral("/usr/sbin/cupsd"),
                      {QStringLiteral("-f"), QStringLiteral("-c"), d + "/etc/cupsd.conf",
                       QStringLiteral("-s"), d + "/etc/cups-files.conf"});
        if (!m_cupsd.waitForStarted(5000))
            return QStringLiteral("cupsd did not start");
        // Started does not yet mean listening. The socket file is awaited for up to 100 × 50 ms, 5
        // seconds, since lpadmin would fail without it.
        for (int i = 0; i < 100 && !QFile::exists(socket()); ++i)
            QTest::qWait(50);
        if (m_cupsd.state() != QProcess::Running || !QFile::exists(socket()))
            return QStringLiteral("cupsd ended at once: ") + log();

        // lpadmin inherits CUPS_SERVER and so reaches this scheduler. The name after cups-pdf:/
        // must match the one in the settings file, or the backend would not find the output
        // folder. -E after -p enables the queue and lets it accept jobs.
        int code = 0;
        const QString out =
            run(QStringLiteral("lpadmin"),
                {QStringLiteral("-p"), QStringLiteral("TarvikPDF"), QStringLiteral("-v"),
                 QStringLiteral("cups-pdf:/") + queue, QStringLiteral("-E"), QStringLiteral("-P"),
                 QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"), QStringLiteral("-o"),
                 QStringLiteral("pdftops-renderer-default=pdftocairo")},
                &code);
        if (code != 0)
            return QStringLiteral("lpadmin failed: ") + out;
        // A second call, because the queue must exist before it can become the default.
        run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), QStringLiteral("TarvikPDF")}, &code);
        if (code != 0)
            return QStringLiteral("cannot make the queue the default");
        return {};
    }

    // The last 2000 bytes at most, for failure messages; empty when there is no log to open.
    QString log() const
    {
        QFile file(m_dir.filePath(QStringLiteral("log/error_log")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll().right(2000))
                                              : QString();
    }

private:
    // Replaces an existing file. The length is compared in UTF-8 bytes, not characters, because
    // that is what write() counts.
    static bool write(const QString &path, const QString &text)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
               file.write(text.toUtf8()) == text.toUtf8().size();
    }

    // Declared first and therefore destroyed last, after the process that works in it.
    QTemporaryDir m_dir;
    QProcess m_cupsd;
    QString m_pdfConf;
};

} // namespace

class TestPrint : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Every CUPS call of this program goes to our own scheduler, which
        // does not run yet.
        qputenv("CUPS_SERVER", m_cups.socket().toLocal8Bit());
    }

    void noPrinterTellsAndGoesOn()
    {
        QVERIFY(QPrinterInfo::defaultPrinter().isNull());
        QStringList told;
        QVERIFY(!printListText(buildListText(sampleRows(2)),
                               [&](const QString &message) { told.append(message); }));
        QCOMPARE(told, QStringList{noPrinterMessage()});
    }

    // Laid out without a printer: a PDF file stands in for the page.
    void linesColumnsAndPages()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
        {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            QVERIFY(printTextOn(printer, buildListText(sampleRows(3))));
        }
        QCOMPARE(pdfPages(pdf), 1);
        compareColumns(pdfLines(pdf), buildListText(sampleRows(3)));

        // A list longer than a page continues on the next ones, in order.
        const QString longText = buildListText(sampleRows(150));
        {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            QVERIFY(printTextOn(printer, longText));
        }
        QVERIFY(pdfPages(pdf) >= 3);
        compareColumns(pdfLines(pdf), longText);
    }

    // A line too long for the page is cut at its edge, not continued on the
    // next printed line.
    void longLineIsNotWrapped()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("wide.pdf"));
        ListTextRow wide{QStringLiteral("W1AW"), QStringLiteral("Hiram"), QStringLiteral("12°"),
                         QString(200, u'X'), false};
        ListTextRow next{QStringLiteral("K2NEXT"), QString(), QStringLiteral("1°"),
                         QStringLiteral("Town"), false};
        {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            QVERIFY(printTextOn(printer, buildListText({wide, next})));
        }
        const QStringList lines = pdfLines(pdf);
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].contains(QStringLiteral("W1AW")));
        QVERIFY(lines[1].trimmed().startsWith(QStringLiteral("K2NEXT")));
    }

    void printerThatCannotOpenFails()
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QStringLiteral("/nonexistent-folder/list.pdf"));
        QVERIFY(!printTextOn(printer, buildListText(sampleRows(2))));
    }

    void printsOnDefaultQueue()
    {
        const QString why = m_cups.start();
        if (!why.isEmpty())
            QSKIP(qPrintable(QStringLiteral("cupsd could not be started: ") + why));
        QCOMPARE(QPrinterInfo::defaultPrinter().printerName(), QStringLiteral("TarvikPDF"));

        const QString text = buildListText(sampleRows(12));
        QStringList told;
        QVERIFY(printListText(text, [&](const QString &message) { told.append(message); }));
        QVERIFY(told.isEmpty());

        QString pdf;
        const bool done = [&] {
            for (int i = 0; i < 1200; ++i) {
                const QStringList found =
                    QDir(m_cups.outFolder()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
                if (!found.isEmpty()) {
                    pdf = m_cups.outFolder() + u'/' + found.first();
                    // cups-pdf writes the file in one go at the job's end.
                    if (pdfPages(pdf) > 0)
                        return true;
                }
                QTest::qWait(50);
            }
            return false;
        }();
        QVERIFY2(done, qPrintable(QStringLiteral("no PDF from the queue; scheduler log:\n") +
                                  m_cups.log()));
        compareColumns(pdfLines(pdf), text);
    }

private:
    // A member, so the scheduler outlives the slot that starts it and is stopped with the test
    // object.
    PrivateCups m_cups;
};

TARVIK_TEST_MAIN_GUI(TestPrint)
#include "TestPrint.moc"
