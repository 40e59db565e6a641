#include "Prompter.h"

#include <QApplication>
#include <QDesktopServices>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpacerItem>
#include <QStyle>
#include <QUrl>

#include <algorithm>

namespace tarvik
{

namespace
{

const QString kTitle = QStringLiteral("Tarvik");

QMessageBox::Icon boxIcon(Prompter::Icon icon)
{
    switch (icon) {
    case Prompter::Icon::Information:
        return QMessageBox::Information;
    case Prompter::Icon::Exclamation:
        return QMessageBox::Warning;
    case Prompter::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// A message box sizes itself to its text: a short text would cut its title.
void keepTitleWhole(QMessageBox &box)
{
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid)
        return;
    const QMargins m = grid->contentsMargins();
    grid->addItem(new QSpacerItem(titleBarWidth(&box, box.windowTitle()) - m.left() - m.right(), 0,
                                  QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

void showMessage(QWidget *parent, const QString &text, Prompter::Icon icon, bool aboveAll)
{
    QMessageBox box(boxIcon(icon), kTitle, QString(), QMessageBox::Ok, parent);
    if (aboveAll)
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // The text holds callsigns and names from pages and list files: never
    // markup, which could make the box read local files.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    keepTitleWhole(box);
    box.exec();
}

std::optional<QString> askInput(QWidget *parent, const QString &prompt, QLineEdit::EchoMode echo)
{
    QInputDialog dialog(parent);
    dialog.setWindowTitle(kTitle);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextEchoMode(echo);
    // The prompt may hold a name from a page. The box has no text format of
    // its own: its label is made empty here and told to show plain text
    // before it gets the prompt. The label is the input line's buddy, which
    // makes a single '&' an accelerator: each is doubled to show as itself.
    dialog.setLabelText(QString());
    for (QLabel *label : dialog.findChildren<QLabel *>())
        label->setTextFormat(Qt::PlainText);
    QString shown = prompt;
    shown.replace(u'&', QStringLiteral("&&"));
    dialog.setLabelText(shown);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

} // namespace

int titleBarWidth(const QWidget *window, const QString &title)
{
    const QFont font = QApplication::font("QMdiSubWindowTitleBar");
    const int bar =
        std::max(window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window),
                 QFontMetrics(font).height());
    // The icon, three frame buttons and the gaps beside them.
    return QFontMetrics(font).horizontalAdvance(title) + 5 * bar;
}

void DialogPrompter::message(QWidget *parent, const QString &text, Icon icon)
{
    showMessage(parent, text, icon, false);
}

void DialogPrompter::refusal(QWidget *parent, const QString &text)
{
    showMessage(parent, text, Icon::Exclamation, true);
}

bool DialogPrompter::askYesNo(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Warning, kTitle, QString(), QMessageBox::Yes | QMessageBox::No,
                    parent);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    return box.exec() == QMessageBox::Yes;
}

std::optional<QString> DialogPrompter::inputText(QWidget *parent, const QString &prompt)
{
    return askInput(parent, prompt, QLineEdit::Normal);
}

std::optional<QString> DialogPrompter::inputPassword(QWidget *parent, const QString &prompt)
{
    return askInput(parent, prompt, QLineEdit::Password);
}

void DialogPrompter::beep()
{
    QApplication::beep();
}

bool DialogPrompter::openFile(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace tarvik
