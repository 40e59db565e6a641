/*
 * Delivers finished list text to the clipboard, to EasyPal or to paper. Pasting and copying share
 * one clipboard step. Printing is split in two: printListText finds the default printer and
 * reports failures through the sink, while printTextOn does the layout on whatever printer it is
 * handed. A failed paste is only returned, so its message is left to the caller.
 */
#include "ListOutput.h"

#include "ListText.h"
#include "WindowActivation.h"
#include "platform/TextCodec.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace tarvik
{

namespace
{

void putTextOnClipboard(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

// The printer font: the list font's face and size, so the columns measured
// on screen line up on paper, and bold as on screen.
QFont printerFont()
{
    QFont font = listTextFont();
    font.setBold(true);
    return font;
}

} // namespace

QString pasteWindowMissingMessage()
{
    return QCoreApplication::translate("tarvik::ListOutput",
                                       "EasyPal not found: the list is on the clipboard");
}

QString viewPasteWindowMissingMessage()
{
    return QCoreApplication::translate("tarvik::ListOutput",
                                       "EasyPal not found: the view is on the clipboard");
}

QString noPrinterMessage()
{
    return QCoreApplication::translate("tarvik::ListOutput",
                                       "No printer is set up, so the list was not printed.");
}

QString printFailedMessage()
{
    return QCoreApplication::translate("tarvik::ListOutput", "The list could not be printed.");
}

MessageSink messageBoxSink(QWidget *parent)
{
    // The sink keeps the bare parent pointer, so it must not be called once that widget is gone.
    return [parent](const QString &message) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Tarvik"), QString(), QMessageBox::Ok,
                        parent);
        // The format is set before the text, so markup characters in a message are shown as they
        // are.
        box.setTextFormat(Qt::PlainText);
        box.setText(message);
        box.exec();
    };
}

bool pasteListText(const QString &listText)
{
    putTextOnClipboard(listText);
    return pasteIntoEasyPal();
}

void copyListText(const QString &listText)
{
    putTextOnClipboard(listText);
}

bool printTextOn(QPrinter &printer, const QString &listText)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The font is sized on the printer's own resolution, not the screen's.
    const QFont font(printerFont(), &printer);
    painter.setFont(font);
    const QFontMetrics metrics(font, &printer);
    const int pageHeight = painter.viewport().height();
    const int lineHeight = metrics.lineSpacing();
    int top = 0;
    // splitLines keeps the leading empty line and drops nothing else but
    // the break after the last line.
    for (const QString &line : splitLines(listText)) {
        // With a page 1000 high and lines of 300, lines go at 0, 300 and 600; the next would end
        // at 1200, so it opens a new page. The test on top keeps a line taller than the page from
        // ejecting a blank page first.
        if (top > 0 && top + lineHeight > pageHeight) {
            if (!printer.newPage())
                return false;
            top = 0;
        }
        // drawText takes the baseline, so the ascent is added; without it the first line would
        // stand above the page's top edge.
        painter.drawText(0, top + metrics.ascent(), line);
        top += lineHeight;
    }
    return painter.end();
}

bool printListText(const QString &listText, const MessageSink &tell)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        // The sink may be empty; calling an empty std::function would throw.
        if (tell)
            tell(noPrinterMessage());
        return false;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Tarvik list"));
    if (!printTextOn(printer, listText)) {
        if (tell)
            tell(printFailedMessage());
        return false;
    }
    return true;
}

} // namespace tarvik
