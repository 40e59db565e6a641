/*
 * Turns menu captions into marked texts in which, as far as the letters reach, each shown entry of
 * a level has an Alt letter of its own. markMenu hands each level to markLevel, which strips old
 * marks, lets chooseMnemonics pick positions over the shown captions together, and puts the marks
 * back. Positions count in the plain caption, so stripping has to come before choosing. A submenu
 * may reuse its parent's letters, since the set of taken ones lives for a single call.
 */
#include "app/widgets/Mnemonics.h"

#include <QAction>
#include <QMenu>
#include <QSet>

namespace tarvik
{

namespace
{

QChar keyOf(QChar c)
{
    return c.toLower();
}

bool plainLetter(QChar c)
{
    return c.isLetterOrNumber() && c.unicode() < 0x80;
}

// The positions worth a mark, best first: the first letter of each word,
// then every other plain letter, then letters of other scripts.
QList<qsizetype> candidates(const QString &caption)
{
    QList<qsizetype> starts;
    QList<qsizetype> others;
    QList<qsizetype> foreign;
    bool wordStart = true;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption[i];
        if (!c.isLetterOrNumber()) {
            // A space or sign opens a new word: "Save as" gives 0 and 5 first, then 1, 2, 3 and 6.
            wordStart = true;
            continue;
        }
        if (!plainLetter(c))
            foreign << i;
        else if (wordStart)
            starts << i;
        else
            others << i;
        wordStart = false;
    }
    return starts + others + foreign;
}

} // namespace

QString withoutMnemonic(const QString &marked)
{
    QString plain;
    plain.reserve(marked.size());
    for (qsizetype i = 0; i < marked.size(); ++i) {
        // "&&" gives "&", "&x" gives "x"; a lone "&" at the end stays.
        if (marked[i] == u'&' && i + 1 < marked.size())
            ++i;
        plain += marked[i];
    }
    return plain;
}

QString withMnemonic(const QString &plain, qsizetype position)
{
    QString marked;
    marked.reserve(plain.size() + 4);
    for (qsizetype i = 0; i < plain.size(); ++i) {
        if (i == position)
            marked += u'&';
        if (plain[i] == u'&')
            marked += u'&';
        marked += plain[i];
    }
    return marked;
}

QChar mnemonicOf(const QString &marked)
{
    for (qsizetype i = 0; i + 1 < marked.size(); ++i) {
        if (marked[i] != u'&')
            continue;
        if (marked[i + 1] != u'&')
            return keyOf(marked[i + 1]);
        // Steps over the second half of a pair; without this "&&x" would report x as marked.
        ++i;
    }
    return {};
}

QList<qsizetype> chooseMnemonics(const QStringList &plainCaptions)
{
    QSet<QChar> taken;
    QList<qsizetype> chosen(plainCaptions.size(), -1);
    // Two rounds: word starts for everyone first, so an early caption does
    // not take the first letter a later one needs.
    for (int round = 0; round < 2; ++round) {
        // With Copy, Cut and Undo, the first round gives c to Copy and u to Undo; the second
        // leaves Cut its t, at position 2.
        for (qsizetype k = 0; k < plainCaptions.size(); ++k) {
            if (chosen[k] >= 0)
                continue;
            const QString &caption = plainCaptions[k];
            for (const qsizetype i : candidates(caption)) {
                const bool start = i == 0 || !caption[i - 1].isLetterOrNumber();
                // Letters of other scripts wait for the second round, even at the start of a word.
                if (round == 0 && (!start || !plainLetter(caption[i])))
                    continue;
                if (taken.contains(keyOf(caption[i])))
                    continue;
                taken.insert(keyOf(caption[i]));
                chosen[k] = i;
                break;
            }
        }
    }
    return chosen;
}

void markLevel(const QList<QAction *> &actions)
{
    QList<QAction *> shown;
    QStringList plain;
    for (QAction *a : actions) {
        if (a->isSeparator())
            continue;
        const QString caption = withoutMnemonic(a->text());
        if (!a->isVisible()) {
            // A hidden entry holds no letter a shown one might need.
            if (caption != a->text())
                a->setText(withMnemonic(caption, -1));
            continue;
        }
        shown << a;
        plain << caption;
    }
    // Index k stands for the same entry in shown, plain and letters, so the three must stay in
    // step.
    const QList<qsizetype> letters = chooseMnemonics(plain);
    for (qsizetype k = 0; k < shown.size(); ++k) {
        const QString marked = withMnemonic(plain[k], letters[k]);
        if (marked != shown[k]->text())
            shown[k]->setText(marked);
    }
}

void markMenu(QMenu *menu)
{
    markLevel(menu->actions());
    for (QAction *a : menu->actions()) {
        if (a->menu())
            markMenu(a->menu());
    }
}

} // namespace tarvik
