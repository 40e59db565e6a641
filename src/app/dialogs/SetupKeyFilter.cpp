/*
 * Changes typed characters on their way into a line edit. The filter sees a key press before the
 * box does, converts its text and, if that changed anything, inserts the result and swallows the
 * key. Other events go on untouched.
 */
#include "SetupKeyFilter.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace tarvik
{

QString convertTypedKey(QStringView keyText, bool slashedZero)
{
    QString text = keyText.toString();
    for (QChar &c : text) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
        else if (slashedZero && c == u'0')
            c = kSlashedZero;
    }
    return text;
}

CallsignKeyFilter::CallsignKeyFilter(bool slashedZero, QObject *parent)
    : QObject(parent), m_slashedZero(slashedZero)
{
}

bool CallsignKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto *box = qobject_cast<QLineEdit *>(watched);
    const auto *key = static_cast<QKeyEvent *>(event);
    // Shortcuts (Ctrl+C, Alt+letter) are keys, not typing.
    constexpr Qt::KeyboardModifiers kShortcut =
        Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    // Backspace does carry text, but conversion leaves it unchanged, so it still reaches the box
    // as a key.
    if (!box || box->isReadOnly() || (key->modifiers() & kShortcut) || key->text().isEmpty())
        return QObject::eventFilter(watched, event);
    const QString converted = convertTypedKey(key->text(), m_slashedZero);
    if (converted == key->text())
        return QObject::eventFilter(watched, event);
    // insert() replaces a selection, as typing would.
    box->insert(converted);
    // Returning true keeps the box from adding the unconverted character as well.
    return true;
}

} // namespace tarvik
