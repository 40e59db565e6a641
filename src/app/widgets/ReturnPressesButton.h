#pragma once

// Return (and the keypad's Enter) presses the push button that has the
// keyboard focus, in every window and dialog of the program, as Space does.
// Buttons that answer Return themselves (a dialog's default buttons) are
// left to do so.

#include <QObject>

namespace tarvik
{

class ReturnPressesButton : public QObject
{
public:
    // Watches the whole application, once however often it is asked.
    static void install();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};

} // namespace tarvik
