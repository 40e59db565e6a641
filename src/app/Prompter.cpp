#include "Prompter.h"

#include <QApplication>
#include <QDesktopServices>
#include <QInputDialog>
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
    QMessageBox box(boxIcon(icon), kTitle, text, QMessageBox::Ok, parent);
    box.exec();
}

bool DialogPrompter::askYesNo(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Warning, kTitle, text, QMessageBox::Yes | QMessageBox::No, parent);
    return box.exec() == QMessageBox::Yes;
}

std::optional<QString> DialogPrompter::inputText(QWidget *parent, const QString &prompt)
{
    bool ok = false;
    const QString answer =
        QInputDialog::getText(parent, kTitle, prompt, QLineEdit::Normal, {}, &ok);
    if (!ok)
        return std::nullopt;
    return answer;
}

void DialogPrompter::beep()
{
    QApplication::beep();
}

void DialogPrompter::openFile(const QString &path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace tarvik
