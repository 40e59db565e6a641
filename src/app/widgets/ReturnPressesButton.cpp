/*
 * Filters the key presses of the whole application and turns a plain Return or Enter on a focused
 * push button into a click.
 */
#include "app/widgets/ReturnPressesButton.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace tarvik
{

void ReturnPressesButton::install()
{
    static QObject *installedOn = nullptr;
    if (!qApp || installedOn == qApp)
        return;
    installedOn = qApp;
    // The application is the filter's parent and deletes it at its own end.
    qApp->installEventFilter(new ReturnPressesButton(qApp));
}

bool ReturnPressesButton::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // The keypad's Enter carries KeypadModifier, so that one is masked out; with Shift, Ctrl or
    // Alt the key passes on.
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    auto *button = qobject_cast<QPushButton *>(watched);
    // A default button (and one that may become it) clicks itself on Return.
    if (!button || !button->hasFocus() || button->autoDefault() || button->isDefault() ||
        !button->isEnabled() || !button->isVisible())
        return false;
    button->click();
    // The key is used up here and does not reach the button.
    return true;
}

} // namespace tarvik
