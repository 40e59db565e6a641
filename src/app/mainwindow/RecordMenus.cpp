/*
 * Builds two popup menus once, with blank entries, and turns the triggering of an entry into a
 * signal for the window. Captions that depend on the row are rewritten each time the record popup
 * opens; the others stay as setCaption and retranslate last left them. Opening a menu does not
 * wait for a choice, so the choice comes back later, through the signals.
 */
#include "RecordMenus.h"

#include "app/mainwindow/MainMenus.h"
#include "app/widgets/Mnemonics.h"

#include <QMenu>

namespace tarvik
{

namespace
{

// The menu owns the new entry. Its text stays empty until a caption is set, while the object name
// is fixed here and does not change with the language.
QAction *addEntry(QMenu *menu, const QString &objectName)
{
    QAction *a = menu->addAction(QString());
    a->setObjectName(objectName);
    return a;
}

} // namespace

// The window is the parent of this object and of both menus, so all three go when it does. Entries
// appear in the order in which they are added here.
RecordMenus::RecordMenus(QWidget *window) : QObject(window)
{
    m_record = new QMenu(window);
    m_record->setObjectName(QStringLiteral("mnuPopup"));
    m_showPicture = addEntry(m_record, QStringLiteral("mnuShowPic"));
    connect(m_showPicture, &QAction::triggered, this, &RecordMenus::showPictureChosen);
    m_nickname = addEntry(m_record, QStringLiteral("mnuName"));
    connect(m_nickname, &QAction::triggered, this, &RecordMenus::nicknameChosen);
    m_record->addSeparator();
    for (int k = 0; k < 2; ++k) {
        m_views[k] = addEntry(m_record, QStringLiteral("mnuStView%1").arg(k));
        connect(m_views[k], &QAction::triggered, this, [this, k] { Q_EMIT viewChosen(k); });
    }
    m_record->addSeparator();
    m_addNew = addEntry(m_record, QStringLiteral("mnuAddNew"));
    connect(m_addNew, &QAction::triggered, this, &RecordMenus::addNewChosen);
    m_edit = addEntry(m_record, QStringLiteral("mnuManUpdate"));
    connect(m_edit, &QAction::triggered, this, &RecordMenus::editChosen);
    m_update = addEntry(m_record, QStringLiteral("mnuUpdate"));
    connect(m_update, &QAction::triggered, this, &RecordMenus::updateChosen);
    m_record->addSeparator();
    m_delete = addEntry(m_record, QStringLiteral("mnu3"));
    connect(m_delete, &QAction::triggered, this, &RecordMenus::deleteChosen);
    m_clear = addEntry(m_record, QStringLiteral("mnuClear"));
    connect(m_clear, &QAction::triggered, this, &RecordMenus::clearChosen);
    m_addTo = m_record->addMenu(QString());
    m_addTo->setObjectName(QStringLiteral("mnuAddCall"));
    m_addAllTo = m_record->addMenu(QString());
    m_addAllTo->setObjectName(QStringLiteral("mnuAddAll"));
    for (int i = 0; i < kListCount; ++i) {
        // Lists are numbered from 1, the arrays from 0: index 2 stands for list 3, whose entries
        // are named mnuAddTo3 and mnuAddAllTo3.
        const int target = i + 1;
        m_addToList[i] = addEntry(m_addTo, QStringLiteral("mnuAddTo%1").arg(target));
        // The caption is read at the moment of the choice, so it is the one that the latest
        // showRecordPopup stored.
        connect(m_addToList[i], &QAction::triggered, this, [this, i, target] {
            Q_EMIT addToChosen(target, m_addToList[i]->data().toString());
        });
        m_addAllToList[i] = addEntry(m_addAllTo, QStringLiteral("mnuAddAllTo%1").arg(target));
        connect(m_addAllToList[i], &QAction::triggered, this,
                [this, target] { Q_EMIT addAllToChosen(target); });
    }
    m_record->addSeparator();
    m_pasteList = addEntry(m_record, QStringLiteral("mnu4"));
    m_copyList = addEntry(m_record, QStringLiteral("mnu5"));
    m_printList = addEntry(m_record, QStringLiteral("mnu6"));
    connect(m_pasteList, &QAction::triggered, this, &RecordMenus::pasteListChosen);
    connect(m_copyList, &QAction::triggered, this, &RecordMenus::copyListChosen);
    connect(m_printList, &QAction::triggered, this, &RecordMenus::printListChosen);

    m_emptyList = new QMenu(window);
    m_emptyList->setObjectName(QStringLiteral("mnuPopup2"));
    m_emptyListAddNew = addEntry(m_emptyList, QStringLiteral("mnuAddNew2"));
    connect(m_emptyListAddNew, &QAction::triggered, this, &RecordMenus::addNewChosen);
    // Both menus share one signal, which does not tell which of them closed.
    for (QMenu *menu : {m_record, m_emptyList})
        connect(menu, &QMenu::aboutToHide, this, &RecordMenus::closed);
}

void RecordMenus::showRecordPopup(const RecordPopupEntries &e, const QPoint &globalPos)
{
    // Only the visibility depends on the row; the caption comes from setCaption.
    m_showPicture->setVisible(e.showPic.visible);
    m_nickname->setText(plainCaption(e.name.caption));
    m_views[0]->setText(plainCaption(e.streetView.caption));
    m_views[0]->setEnabled(e.streetView.enabled);
    m_views[1]->setText(plainCaption(e.satelliteView.caption));
    m_views[1]->setEnabled(e.satelliteView.enabled);
    m_edit->setText(plainCaption(e.manUpdate.caption));
    m_update->setText(plainCaption(e.update.caption));
    m_delete->setText(plainCaption(e.del.caption));
    m_addTo->setTitle(plainCaption(e.addCall.caption));
    for (int i = 0; i < kListCount; ++i) {
        m_addToList[i]->setText(plainCaption(e.addTo[i].caption));
        // The text of the entry has gone through plainCaption and may carry a marked letter, so
        // the caption as it came is kept beside it for addToChosen.
        m_addToList[i]->setData(e.addTo[i].caption);
        m_addToList[i]->setVisible(e.addTo[i].visible);
        m_addAllToList[i]->setText(plainCaption(e.addAllTo[i].caption));
        m_addAllToList[i]->setData(e.addAllTo[i].caption);
        m_addAllToList[i]->setVisible(e.addAllTo[i].visible);
    }
    // This must follow the lines above: setText replaces a text together with the letter marked in
    // it, and which entries are shown is settled only now.
    markMenu(m_record);
    m_record->popup(globalPos);
}

// Nothing is filled in here: the one entry has its caption from setCaption and its letter from
// markMnemonics, so both must have run before.
void RecordMenus::showEmptyListPopup(const QPoint &globalPos)
{
    m_emptyList->popup(globalPos);
}

// A new text drops the letter marked in the old one, so markMnemonics has to run once the captions
// are set.
bool RecordMenus::setCaption(LanguageTarget target, const QString &caption)
{
    const QString c = plainCaption(caption);
    switch (target) {
    case LanguageTarget::MenuPasteList:
        m_pasteList->setText(c);
        return true;
    case LanguageTarget::MenuCopyList:
        m_copyList->setText(c);
        return true;
    case LanguageTarget::MenuPrintList:
        m_printList->setText(c);
        return true;
    case LanguageTarget::MenuClear:
        m_clear->setText(c);
        return true;
    case LanguageTarget::MenuShowPic:
        m_showPicture->setText(c);
        return true;
    case LanguageTarget::MenuAddNew:
        // Both menus offer this command, each with an entry of its own, so the caption goes to
        // both.
        m_addNew->setText(c);
        m_emptyListAddNew->setText(c);
        return true;
    default:
        return false;
    }
}

// This title is neither in setCaption nor refreshed by showRecordPopup, so a language change
// reaches it only through here.
void RecordMenus::retranslate()
{
    m_addAllTo->setTitle(plainCaption(tr("Add all to")));
}

void RecordMenus::markMnemonics()
{
    for (QMenu *menu : {m_record, m_emptyList})
        markMenu(menu);
}

} // namespace tarvik
