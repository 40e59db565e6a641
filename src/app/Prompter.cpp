#include "Prompter.h"

#include <QApplication>
#include <QDesktopServices>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QUrl>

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

} // namespace

void DialogPrompter::message(QWidget *parent, const QString &text, Icon icon)
{
    QMessageBox box(boxIcon(icon), kTitle, QString(), QMessageBox::Ok, parent);
    // The text holds callsigns and names from pages and list files: never
    // markup, which could make the box read local files.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.exec();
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
    QInputDialog dialog(parent);
    dialog.setWindowTitle(kTitle);
    dialog.setInputMode(QInputDialog::TextInput);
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

void DialogPrompter::beep()
{
    QApplication::beep();
}

bool DialogPrompter::openFile(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace tarvik
