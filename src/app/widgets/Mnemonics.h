#pragma once

// Alt-letter marks for the captions of one menu level: each caption gets a
// letter of its own (the first letter of a word where it is free, then any
// other letter), whatever language the captions come in. A caption is kept
// plain (an "&" in it stands for itself) and marked only when shown, so a
// caption from a language file and one from the translations mark alike.

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

class QAction;
class QMenu;

namespace tarvik
{

// The caption a marked text shows: "&&" is "&", a single "&" marks the
// letter after it.
QString withoutMnemonic(const QString &marked);
// The text that marks plain's character at position (none for -1), every
// "&" of plain doubled.
QString withMnemonic(const QString &plain, qsizetype position);
// The marked letter of a text, lower case (null when none is marked).
QChar mnemonicOf(const QString &marked);
// For each caption the position of its letter, or -1 where every letter is
// taken; no two captions share a letter (compared without letter case).
QList<qsizetype> chooseMnemonics(const QStringList &plainCaptions);

// Marks the shown entries of one level (separators left out) with letters
// of their own; a hidden entry gives its letter up. Texts already marked so
// are not set again.
void markLevel(const QList<QAction *> &actions);
// markLevel for menu's entries and, in turn, for each of its submenus.
void markMenu(QMenu *menu);

} // namespace tarvik
