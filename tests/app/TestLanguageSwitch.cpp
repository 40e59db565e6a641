// Switching languages at run time: every shipped file loads without a
// message, and no caption of the language before is left in the window's
// menus, popups, labels or buttons.

#include "session/LanguageFile.h"
#include "session/LanguageTexts.h"
#include "support/MainWindowRig.h"
#include "support/TestMain.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMenu>
#include <QTableView>

using namespace tarvik;
using namespace tarvik::test;

namespace
{

const QString kW1aw = recordLine("W1AW", "Hiram", "Hiram Percy Maxim", "41.7147", "-72.7272");

QStringList languageValues(const QString &dataFolder, int index)
{
    return readLanguageFile(languageFilePath(dataFolder, index)).values;
}

// Every text the window shows in its menus, popups, labels and buttons.
QStringList shownTexts(QWidget &w)
{
    QStringList texts{w.windowTitle()};
    for (const QAction *a : w.findChildren<QAction *>())
        texts.append(a->text());
    for (const QMenu *m : w.findChildren<QMenu *>())
        texts.append(m->title());
    for (const QLabel *l : w.findChildren<QLabel *>())
        texts.append(l->text());
    for (const QAbstractButton *b : w.findChildren<QAbstractButton *>())
        texts.append(b->text());
    texts.removeAll(QString());
    return texts;
}

// The longest piece of a caption between its placeholders: what is left of
// it on screen once "xxx" and "???" are filled in. Qt's mnemonic "&&" is
// shown as one "&".
QString distinctivePiece(QString caption)
{
    caption.replace(QStringLiteral("???"), QStringLiteral("xxx"));
    QString best;
    for (const QString &piece : caption.split(QStringLiteral("xxx"))) {
        const QString p = piece.trimmed();
        if (p.size() > best.size())
            best = p;
    }
    return best;
}

} // namespace

class TestLanguageSwitch : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { openSettingsStore()->clear(); }

    void noCaptionOfThePreviousLanguageStays_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        const char *names[] = {"English", "Spanish", "German", "French", "Dutch"};
        for (int from = 0; from < 5; ++from) {
            for (int to = 0; to < 5; ++to) {
                if (from != to)
                    QTest::addRow("%s to %s", names[from], names[to]) << from << to;
            }
        }
    }
    void noCaptionOfThePreviousLanguageStays()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        Rig rig;
        rig.seedData();
        rig.writeList(1, {kW1aw});
        QVERIFY(rig.start());
        MainWindow &w = *rig.window;

        w.controller().chooseLanguage(from);
        w.controller().chooseLanguage(to);
        QVERIFY2(rig.prompter.messages.isEmpty(),
                 qPrintable(rig.prompter.texts().join(QStringLiteral(" | "))));

        // Open the record popup so its captions are filled for this row.
        QTableView *grid = w.grid(w.controller().currentList());
        const QPoint centre = grid->visualRect(grid->model()->index(0, 0)).center();
        QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, centre);
        QTRY_VERIFY(w.recordPopup()->isVisible());
        const QStringList shown = shownTexts(w);
        w.recordPopup()->hide();

        const QStringList before = languageValues(rig.dataFolder(), from);
        const QStringList after = languageValues(rig.dataFolder(), to);
        QCOMPARE(before.size(), after.size());
        const QString afterAll = after.join(u'\n');
        int checked = 0;
        for (int i = 0; i < before.size(); ++i) {
            // The word for "List" becomes part of the list names at start-up:
            // names are the operator's, not captions.
            if (languageLines()[i].target == LanguageTarget::ListWord)
                continue;
            const QString piece = distinctivePiece(before[i]);
            // Short or shared words ("Google", a name both languages use)
            // cannot tell the languages apart.
            if (piece.size() < 4 || afterAll.contains(piece))
                continue;
            ++checked;
            for (const QString &text : shown) {
                QString plain = text;
                plain.replace(QStringLiteral("&&"), QStringLiteral("&"));
                QVERIFY2(!plain.contains(piece),
                         qPrintable(QStringLiteral("line %1: \"%2\" still shows \"%3\"")
                                        .arg(i + 2)
                                        .arg(piece, text)));
            }
        }
        QVERIFY(checked > 10);
    }
};

TARVIK_TEST_MAIN_GUI(TestLanguageSwitch)
#include "TestLanguageSwitch.moc"
