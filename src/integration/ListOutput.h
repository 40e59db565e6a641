#pragma once

// The bodies of the list popup's three output commands: paste into EasyPal,
// copy to the clipboard and print. Each takes the list
// text the main window has just built with buildListText.

#include <QString>

#include <functional>

class QPrinter;
class QWidget;

namespace tarvik
{

// Shows the operator a message; the program goes on afterwards.
using MessageSink = std::function<void(const QString &message)>;

// A modal message box titled "Tarvik" over parent.
MessageSink messageBoxSink(QWidget *parent);

// Paste list: the text alone on the clipboard, then pasteIntoEasyPal. Takes about 1.7 s
// when EasyPal runs and 0.5 s when it does not; the text stays on the
// clipboard either way. False when EasyPal's window was not found.
bool pasteListText(const QString &listText);

// Copy list: the text alone on the clipboard as plain text, no other format.
void copyListText(const QString &listText);

// Print list: prints the text on the system's default printer. Without a default
// printer, or when the job cannot be started, tells the operator through
// tell and returns false.
bool printListText(const QString &listText, const MessageSink &tell);

// Prints the text on the given printer in the list font: one printed line
// per text line from the top of the first page, long lines cut at the
// page's edge rather than wrapped, further pages as needed. False when the
// printer cannot be opened or the job fails.
bool printTextOn(QPrinter &printer, const QString &listText);

// The status line after a paste of the list, or of the street view's
// picture, that found no EasyPal window.
QString pasteWindowMissingMessage();
QString viewPasteWindowMissingMessage();

// The message shown when nothing could be printed.
QString noPrinterMessage();
QString printFailedMessage();

} // namespace tarvik
