#pragma once

// The main window's menu bar: the Database menu (the source asked), the
// Expand command in the bar itself, and the Setup menu in a bar of its own in
// the right corner. Left and Right go through the three in turn, which the
// arrow keys would not do by themselves across the corner bar. The entries
// only report what was chosen; the window hands that on.

#include "lookup/LookupSource.h"
#include "session/LanguageTexts.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <optional>

class QAction;
class QKeyEvent;
class QMenu;
class QMenuBar;
class QWidget;

namespace tarvik
{

// Menu and button captions are plain text; a single "&" would make a
// shortcut letter.
QString plainCaption(const QString &text);

class MainMenus : public QObject
{
    Q_OBJECT
public:
    // Expand and Collapse (F8 takes the clipboard's callsign, F10 opens the
    // menu bar).
    static constexpr Qt::Key kExpandKey = Qt::Key_F6;

    // Builds the entries in bar, the window's own menu bar.
    MainMenus(QMenuBar *bar, QWidget *window);

    QMenuBar *bar() const { return m_bar; }
    // F10, or Alt alone where the style does not: the first menu opens.
    void openFirstMenu();
    // The captions of a language file's lines; false for a line that is no
    // caption of the bar or its menus.
    bool setCaption(LanguageTarget target, const QString &caption);
    // The Language menu's entries in the language's own names.
    void setLanguageNames(const std::array<QString, kLanguageCount> &names);
    // The captions of the program's translations, again on every language
    // change; expanded chooses Collapse over Expand.
    void retranslate(bool expanded);
    void showExpanded(bool expanded);
    // Every shown entry of the bar and its menus gets an Alt-letter of its
    // own within its level.
    void markMnemonics();
    // The Database menu title: the source's name and, once its home page was
    // read, its login state (kept, so a language switch shows it again).
    void setDatabaseTitle(const QString &title, std::optional<bool> loggedIn);
    // The title again, once a language file set the menu's own caption.
    void showDatabaseTitle();
    void tickSource(int source);
    void tickDefaultSource(int source);
    void tickLanguage(int index);
    void tickAlwaysOnTop(bool on);
    void tickKilometres(bool on);
    // A language file was read whole: the Setup title shows at its width.
    void showSetupCorner();
    // The way to the Setup window through the menus as they read now
    // ("Setup > Lat & Lon"), for the status line.
    QString latLonMenuPath() const;

Q_SIGNALS:
    void sourceChosen(int source);
    void defaultSourceChosen(int source);
    void languageChosen(int index);
    void expandChosen();
    void addChosen();
    void latLonChosen();
    void loginChosen();
    void accountsChosen();
    void listNamesChosen();
    void alwaysOnTopChosen();
    void kilometresChosen(bool on);
    void helpChosen();
    void aboutChosen();
    // The keys left the bar with nowhere to take the focus back to.
    void leftBar();
    // The mouse wheel turned over the bar or a menu: it scrolls the grids.
    void wheelTurned(int delta);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildDatabaseMenu();
    void buildSetupMenu();
    bool menuKeyPressed(QObject *watched, QKeyEvent *event);
    void highlightExpand();
    void leaveBar();
    void openSetupMenu();
    // The menu bar places its right corner only when it is resized or the
    // corner is shown or hidden: a new Setup title must place it again.
    void placeSetupCorner();

    QMenuBar *m_bar;
    QWidget *m_window;
    QMenu *m_database = nullptr;
    std::array<QAction *, kSourceCount> m_sources{};
    QAction *m_expand = nullptr;
    // Where the focus was before the keys took the bar to Expand.
    QPointer<QWidget> m_focusBeforeBar;
    QMenuBar *m_setupBar = nullptr;
    QMenu *m_setup = nullptr;
    QAction *m_add = nullptr;
    QAction *m_latLon = nullptr;
    QMenu *m_defaultDatabase = nullptr;
    std::array<QAction *, kSourceCount> m_defaultSources{};
    QAction *m_login = nullptr;
    QAction *m_accounts = nullptr;
    QAction *m_listNames = nullptr;
    QAction *m_alwaysOnTop = nullptr;
    QAction *m_kilometres = nullptr;
    QMenu *m_languageMenu = nullptr;
    std::array<QAction *, kLanguageCount> m_languages{};
    QAction *m_help = nullptr;
    QAction *m_about = nullptr;
    QString m_databaseName;
    bool m_databaseNamed = false; // until then the language file's caption stands
    std::optional<bool> m_loggedIn;
};

} // namespace tarvik
