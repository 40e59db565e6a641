#pragma once

// The main window's two popup menus: the record popup on a row of a list
// (its captions and the entries it shows come from recordPopupEntries) and
// the short one on an empty list. The entries only report what was chosen,
// for the row the popup opened on; the window hands that on.

#include "app/mainwindow/RecordPopup.h"
#include "session/LanguageTexts.h"

#include <QObject>

#include <array>

class QAction;
class QMenu;
class QPoint;
class QWidget;

namespace tarvik
{

class RecordMenus : public QObject
{
    Q_OBJECT
public:
    explicit RecordMenus(QWidget *window);

    QMenu *recordPopup() const { return m_record; }
    QMenu *emptyListPopup() const { return m_emptyList; }
    // The record popup with entries, at a point of the screen.
    void showRecordPopup(const RecordPopupEntries &entries, const QPoint &globalPos);
    void showEmptyListPopup(const QPoint &globalPos);
    // The captions of a language file's lines; false for a line that is no
    // caption of these menus.
    bool setCaption(LanguageTarget target, const QString &caption);
    void retranslate();
    void markMnemonics();

Q_SIGNALS:
    void showPictureChosen();
    void nicknameChosen();
    // 0 the street view, 1 the satellite view.
    void viewChosen(int kind);
    void addNewChosen();
    void editChosen();
    void updateChosen();
    void deleteChosen();
    void clearChosen();
    // entryCaption is the caption of the entry as it was shown.
    void addToChosen(int targetList, const QString &entryCaption);
    void addAllToChosen(int targetList);
    void pasteListChosen();
    void copyListChosen();
    void printListChosen();
    // A popup closed, chosen or not.
    void closed();

private:
    QMenu *m_record = nullptr;
    QAction *m_showPicture = nullptr;
    QAction *m_nickname = nullptr;
    std::array<QAction *, 2> m_views{};
    QAction *m_addNew = nullptr;
    QAction *m_edit = nullptr;
    QAction *m_update = nullptr;
    QAction *m_delete = nullptr;
    QAction *m_clear = nullptr;
    QMenu *m_addTo = nullptr;
    std::array<QAction *, kListCount> m_addToList{};
    QMenu *m_addAllTo = nullptr;
    std::array<QAction *, kListCount> m_addAllToList{};
    QAction *m_pasteList = nullptr;
    QAction *m_copyList = nullptr;
    QAction *m_printList = nullptr;
    QMenu *m_emptyList = nullptr;
    QAction *m_emptyListAddNew = nullptr;
};

} // namespace tarvik
