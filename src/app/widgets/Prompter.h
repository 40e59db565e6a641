#pragma once

// Everything the main window asks of the operator or of the desktop outside
// its own widgets: message boxes, the text input box, the beep and opening a
// file in the desktop's viewer. Windows take it by reference, so tests hand
// in a recorder instead of boxes that would wait for a click.

#include <QString>

#include <optional>

class QWidget;

namespace tarvik
{

class Prompter
{
public:
    enum class Icon { None, Information, Exclamation };

    virtual ~Prompter() = default;

    // A box titled "Tarvik" with an OK button.
    virtual void message(QWidget *parent, const QString &text, Icon icon) = 0;
    // A warning box titled "Tarvik" that stays above every window, also an
    // always-on-top one of another instance: why this one cannot run.
    virtual void refusal(QWidget *parent, const QString &text) = 0;
    // A box titled "Tarvik" with Yes and No and the exclamation icon; true for Yes.
    virtual bool askYesNo(QWidget *parent, const QString &text) = 0;
    // An input box titled "Tarvik" that starts empty; nothing when cancelled.
    virtual std::optional<QString> inputText(QWidget *parent, const QString &prompt) = 0;
    // The same, its box showing no typed character (a password).
    virtual std::optional<QString> inputPassword(QWidget *parent, const QString &prompt) = 0;
    virtual void beep() = 0;
    // Opens a local file with the desktop's viewer for its type, without
    // waiting. False when no program could be started for it.
    virtual bool openFile(const QString &path) = 0;
};

// The real thing: QMessageBox, QInputDialog, QApplication::beep and
// QDesktopServices.
class DialogPrompter : public Prompter
{
public:
    void message(QWidget *parent, const QString &text, Icon icon) override;
    void refusal(QWidget *parent, const QString &text) override;
    bool askYesNo(QWidget *parent, const QString &text) override;
    std::optional<QString> inputText(QWidget *parent, const QString &prompt) override;
    std::optional<QString> inputPassword(QWidget *parent, const QString &prompt) override;
    void beep() override;
    bool openFile(const QString &path) override;
};

// The width a window needs for its title bar to show the whole title: the
// title's text and room for the window's icon and the frame's buttons.
int titleBarWidth(const QWidget *window, const QString &title);

} // namespace tarvik
