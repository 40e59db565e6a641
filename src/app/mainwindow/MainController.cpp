/*
 * Carries out the operator's choices in the main window: it changes the shared state, calls the
 * session, the list commands and the prompter, and tells the view what to show. The view may be
 * absent, so calls to it are guarded and the state changes without it. Changes to the lists come
 * back as events, which renew the selector entries and report failed saves. Flash, notices, hints
 * and infos share one status line; two single-shot timers and the deadline m_noticesUntil settle
 * which of them holds it. The shutdown call belongs last, as it gives up the session's lock.
 */
#include "MainController.h"

#include "countries/CallsignCountry.h"
#include "countries/PrefixLine.h"
#include "platform/ProgramVersion.h"
#include "platform/TextCodec.h"
#include "prefs/DistanceUnit.h"
#include "records/ListCommands.h"
#include "session/Session.h"

#include <QFileInfo>

namespace tarvik
{

namespace
{

using Field = CallRecord::Field;
using Outcome = ListCommandResult::Outcome;

} // namespace

MainController::MainController(AppState &state, Session &session, Prompter &prompter,
                               QObject *parent)
    : QObject(parent), m_state(state), m_session(session), m_prompter(prompter)
{
    m_alreadyInListTimer.setObjectName(QStringLiteral("Timer1"));
    m_newRecordTimer.setObjectName(QStringLiteral("Timer2"));
    m_alreadyInListTimer.setInterval(kFlashIntervalMs);
    m_newRecordTimer.setInterval(kFlashIntervalMs);
    connect(&m_alreadyInListTimer, &QTimer::timeout, this, &MainController::alreadyInListTick);
    connect(&m_newRecordTimer, &QTimer::timeout, this, &MainController::newRecordTick);
    // The country line's headings and distances follow the unit.
    kDistancesInKilometres.follow(this, [this](bool) { refreshCountryLine(); });
    m_statusTimer.setObjectName(QStringLiteral("Timer3"));
    // This interval is also the length of one notice's turn in showStatusNotices, so changing it
    // moves the whole queue.
    m_statusTimer.setInterval(3000);
    m_statusTimer.setSingleShot(true);
    const auto hideStatus = [this] {
        if (m_view)
            m_view->setStatus(StatusLook{false, QString(), kWhite, kBlack});
    };
    connect(&m_statusTimer, &QTimer::timeout, this, hideStatus);
    m_hintTimer.setObjectName(QStringLiteral("HintTimer"));
    m_hintTimer.setSingleShot(true);
    connect(&m_hintTimer, &QTimer::timeout, this, hideStatus);
    // The entries and their counts are filled before the events are connected, so
    // countMayHaveChanged has a count to compare with from the first event on.
    for (int n = 1; n <= kListCount; ++n) {
        m_selector[n - 1] = selectorText(n);
        m_selectorCount[n - 1] = m_state.lists.recordCount(n);
    }
    const ListEvents *events = &m_state.lists.events();
    connect(events, &ListEvents::rowsInserted, this, &MainController::countMayHaveChanged);
    connect(events, &ListEvents::rowsRemoved, this, &MainController::countMayHaveChanged);
    connect(events, &ListEvents::listReplaced, this, &MainController::countMayHaveChanged);
    connect(events, &ListEvents::saveFailed, this, &MainController::showSaveFailure);
    connect(events, &ListEvents::unsavedChanged, this, [this](int n, bool unsaved) {
        if (m_view)
            m_view->setSelectorUnsaved(n, unsaved);
    });
}

// Returns false after the operator has been told the session's own reason for the refusal.
bool MainController::admitStart()
{
    if (m_session.isRunning())
        return true;
    m_prompter.refusal(m_dialogParent, m_session.refusalText());
    return false;
}

void MainController::start()
{
    const Settings &settings = m_state.settings;
    if (m_view) {
        m_view->tickDefaultSource(settings.defaultSource);
        m_view->tickSource(m_state.lookup.currentSource);
    }
    loadLanguage();
    if (m_view)
        m_view->tickLanguage(settings.languageIndex);
    // A current source that looks nothing up leaves sourceName as it was.
    if (const LookupSource *s = sourceAt(m_state.lookup.currentSource); s && s->looksUp())
        m_state.lookup.sourceName = s->menuText;
    findSource();
    // The empty optional means that the login state is not known yet; loginChecked sets the title
    // again with the answer.
    if (m_view)
        m_view->setDatabaseTitle(m_state.lookup.sourceName, std::nullopt);

    // The selector entries and the current list are read only after this call, so they show the
    // state it leaves.
    m_session.finishStart();
    rebuildSelectorEntries();
    const int n = m_state.lists.currentList();
    if (m_view)
        m_view->selectListEntry(n);
    // The selector's index starts at 0, so list 1 is passed as 0.
    listSelected(n - 1);
    if (m_view)
        m_view->focusCallsign();
    // What was there but could not be read is named once the window shows.
    QStringList unread;
    for (const QString &file : m_state.unreadAtStart)
        unread << tr("Not read: %1").arg(file);
    showStatusNotices(unread);
}

void MainController::shutdown(int shownList)
{
    // A number that is no list, such as the 0 that stands for no grid shown, keeps the current
    // list. The choice is stored before the session shuts down, so the session finds it in the
    // state.
    if (isListNumber(shownList))
        m_state.lists.setCurrentList(shownList);
    // The program is about to end: what could not be saved is said now, or
    // never. A second instance starts only once that has been read: it
    // would read the files this one could not write.
    if (const QStringList failures = m_session.shutdown(); !failures.isEmpty())
        m_prompter.message(m_dialogParent,
                           tr("Tarvik could not save:\n%1\nThese files are as they were before.")
                               .arg(failures.join(u'\n')),
                           Prompter::Icon::Exclamation);
    m_session.releaseLock();
}

void MainController::loadLanguage()
{
    const LanguageLoadResult r = m_session.loadLanguage();
    // Only a complete file switches the translations and emits languageLoaded; the captions go to
    // the view in either case.
    const bool complete = r.status == LanguageFileStatus::Complete;
    // The other captions follow the language file that was taken; every
    // window retranslates on the change.
    if (complete)
        m_translations.use(m_state.settings.languageIndex,
                           m_state.seedFolder + QStringLiteral("/Languages"));
    // A file that ended early still gave the lines before its end.
    if (m_view)
        m_view->showLanguage(r.captions, complete);
    if (!r.message.isEmpty())
        m_prompter.message(m_dialogParent, r.message, Prompter::Icon::Exclamation);
    // Emitted last, when the view has its captions and any message has been shown.
    if (complete)
        Q_EMIT languageLoaded(m_state.texts.meText);
}

// Asks for the current source's site by a signal. A source that looks nothing up emits none, so
// its title stays without a login state.
void MainController::findSource()
{
    const LookupSource *s = sourceAt(m_state.lookup.currentSource);
    if (s && s->looksUp())
        Q_EMIT siteRequested(s->index);
}

void MainController::loginChecked(bool loggedIn)
{
    const LookupSource *s = sourceAt(m_state.lookup.currentSource);
    if (!s || !m_view)
        return;
    // A source that never takes a login shows no login state, whatever loggedIn says.
    if (s->loginRule == LoginRule::Never)
        m_view->setDatabaseTitle(s->menuText, std::nullopt);
    else
        m_view->setDatabaseTitle(s->menuText, loggedIn);
}

// Changes the current source only; settings.defaultSource keeps its value, unlike in
// chooseDefaultSource, which sets both. An index without a source changes nothing.
void MainController::chooseSource(int index)
{
    const LookupSource *s = sourceAt(index);
    if (!s)
        return;
    m_state.lookup.currentSource = index;
    if (m_view)
        m_view->tickSource(index);
    m_state.lookup.sourceName = s->menuText;
    findSource();
    if (m_view)
        m_view->setDatabaseTitle(m_state.lookup.sourceName, std::nullopt);
}

void MainController::chooseDefaultSource(int index)
{
    const LookupSource *s = sourceAt(index);
    if (!s)
        return;
    m_state.settings.defaultSource = index;
    m_state.lookup.currentSource = index;
    if (m_view) {
        m_view->tickDefaultSource(index);
        m_view->tickSource(index);
        m_view->setDatabaseTitle(s->menuText, std::nullopt);
    }
    // The title above names the chosen source in any case, but sourceName, which the record popup
    // uses, changes only for one that looks up.
    if (s->looksUp())
        m_state.lookup.sourceName = s->menuText;
    findSource();
}

void MainController::chooseLanguage(int index)
{
    if (m_view)
        m_view->tickLanguage(index);
    // Stored first, because loadLanguage takes the index for the translations from the settings.
    m_state.settings.languageIndex = index;
    loadLanguage();
}

void MainController::toggleAlwaysOnTop()
{
    // The setting is a number: 1 becomes 0 and everything else becomes 1, so a stray 7 turns the
    // option on.
    m_state.settings.alwaysOnTop = m_state.settings.alwaysOnTop == 1 ? 0 : 1;
    if (m_view)
        m_view->setAlwaysOnTop(m_state.settings.alwaysOnTop == 1);
}

void MainController::chooseKilometres(bool on)
{
    // The country line follows the unit by itself.
    kDistancesInKilometres.set(on);
}

void MainController::showAbout()
{
    m_prompter.message(m_dialogParent,
                       kVersionText.toString() + QStringLiteral("\n\nLicence: GPL-3.0-or-later"),
                       Prompter::Icon::Information);
}

void MainController::showHelp()
{
    if (!m_prompter.openFile(m_state.seedFolder + QStringLiteral("/Help.txt")))
        showStatusNotice(tr("No program could open Help.txt"));
}

// Answers inserted rows, removed rows and replaced lists alike. A list replaced by another of 12
// records, when it had 12 before, keeps its entry.
void MainController::countMayHaveChanged(int n)
{
    // Only a changed count rebuilds: reading a list again leaves a renamed
    // entry in the form the list-names dialog gave it.
    if (isListNumber(n) && m_state.lists.recordCount(n) != m_selectorCount[n - 1])
        rebuildSelectorEntry(n);
}

// A list named DX with 12 records gives " DX  (12)", with a space before the name and two after
// it. The entry that setListNameEntry builds lacks the first space.
QString MainController::selectorText(int n) const
{
    return u' ' + m_state.lists.listNames[n - 1] + QStringLiteral("  (") +
           QString::number(m_state.lists.recordCount(n)) + u')';
}

void MainController::rebuildSelectorEntry(int n)
{
    if (!isListNumber(n))
        return;
    m_selector[n - 1] = selectorText(n);
    // Text and count are kept as a pair: a count left behind would make countMayHaveChanged
    // rebuild needlessly or miss a change.
    m_selectorCount[n - 1] = m_state.lists.recordCount(n);
    if (m_view)
        m_view->setSelectorEntry(n, m_selector[n - 1]);
}

void MainController::rebuildSelectorEntries()
{
    for (int n = 1; n <= kListCount; ++n)
        rebuildSelectorEntry(n);
}

void MainController::setListNameEntry(int n, const QString &typed)
{
    if (!isListNumber(n))
        return;
    // The settings file's spelling, so the selector shows what a restart will.
    const QString name = nearestWindows1252(typed);
    m_state.lists.listNames[n - 1] = name;
    // With the count stored here too, the entry keeps this form until the number of records
    // differs or a command forces a rebuild.
    m_selectorCount[n - 1] = m_state.lists.recordCount(n);
    m_selector[n - 1] =
        name + QStringLiteral("  (") + QString::number(m_selectorCount[n - 1]) + u')';
    if (m_view)
        m_view->setSelectorEntry(n, m_selector[n - 1]);
}

void MainController::listSelected(int index)
{
    CallLists &lists = m_state.lists;
    // A selection reported while the lists are loading is ignored, so it neither moves the current
    // list nor starts another read.
    if (lists.loading)
        return;
    const int n = index + 1;
    if (!isListNumber(n))
        return;
    lists.setCurrentList(n);
    if (m_view)
        m_view->showList(n);
    // The file is the state: a choice of a list reads it again when another
    // program changed it since this one last read or wrote it, and shows the
    // kept records otherwise. A list holding changes the file could not take
    // keeps them until a save gets them to the file.
    lists.flushWrites(n);
    QString refusal;
    // The tests run from left to right: an unsaved list is not read at all, and a false result
    // with an empty refusal raises no notice.
    if (!lists.isUnsaved(n) && !lists.loadListIfChanged(n, &refusal) && !refusal.isEmpty())
        showStatusNotice(
            tr("%1 not read: %2").arg(QFileInfo(lists.listFilePath(n)).fileName(), refusal));
    if (m_view)
        m_view->focusCallsign();
}

// Stores the mode and sorts the current list alone. The view then goes back to the first record,
// since the old top row no longer means the same records.
void MainController::sortSelected(int mode)
{
    CallLists &lists = m_state.lists;
    if (lists.loading)
        return;
    if (m_view)
        m_view->focusCallsign();
    lists.setSortMode(mode);
    lists.sortList(lists.currentList(), mode);
    if (m_view)
        m_view->scrollToFirstRecord(lists.currentList());
}

// The row must be one of the current list's records; it goes to getRecord without a test here.
RecordPopupEntries MainController::popupEntries(int row) const
{
    const CallLists &lists = m_state.lists;
    const int n = lists.currentList();
    RecordPopupContext context;
    // The context holds a pointer to the texts, not a copy; it lives only for this call.
    context.texts = &m_state.texts;
    context.sourceName = m_state.lookup.sourceName;
    context.selectorEntries = m_selector;
    context.currentList = n;
    const CallRecord &record = lists.getRecord(n, row);
    const std::optional<QString> thumb = lists.thumbnailPath(record.field(Field::Callsign));
    // A path alone is not enough: the entry counts as having a thumbnail only when a regular file
    // stands there.
    context.thumbnailExists = thumb && QFileInfo(*thumb).isFile();
    return recordPopupEntries(record, context);
}

void MainController::addToList(int row, int targetList, const QString &entryCaption)
{
    CallLists &lists = m_state.lists;
    const int from = lists.currentList();
    if (!lists.list(from).isValidIndex(row))
        return;
    // The namespace is needed: inside the class the plain name finds this method, not the list
    // command. The same holds for the other commands of equal name below.
    const ListCommandResult r =
        tarvik::addToList(lists, from, row, targetList, m_state.texts.listWord);
    if (r.outcome == Outcome::AlreadyIn) {
        // The caption of the entry clicked, which after a renaming may differ
        // from a freshly built selector text.
        const QString callsign = lists.getRecord(from, row).field(Field::Callsign);
        m_prompter.message(m_dialogParent,
                           tr("%1 already in %2").arg(callsign, cutCaption(entryCaption)),
                           Prompter::Icon::None);
        return;
    }
    // Outcomes other than Done and AlreadyIn end without a word, and the focus stays where it was.
    if (r.outcome != Outcome::Done)
        return;
    if (m_view)
        m_view->focusCallsign();
}

// The rebuild at the end passes by the test of the count, so a renamed entry returns to the usual
// form even when the target list gained nothing.
void MainController::addAllToList(int targetList)
{
    CallLists &lists = m_state.lists;
    const ListCommandResult r = tarvik::addAllToList(lists, lists.currentList(), targetList);
    if (r.outcome != Outcome::Done)
        return;
    // Rebuilt also when nothing was copied.
    rebuildSelectorEntry(targetList);
    if (m_view)
        m_view->focusCallsign();
}

// The command judges the row itself; unless it answers Done, the focus does not move.
void MainController::deleteRecord(int row)
{
    CallLists &lists = m_state.lists;
    const int n = lists.currentList();
    const ListCommandResult r = tarvik::deleteRecord(lists, n, row);
    if (r.outcome != Outcome::Done)
        return;
    if (m_view)
        m_view->focusCallsign();
}

void MainController::clearList()
{
    CallLists &lists = m_state.lists;
    const int n = lists.currentList();
    // The question quotes the entry as the selector shows it, count included, so it must be built
    // before the list is cleared.
    const QString question =
        clearListQuestionText(m_state.texts.clearListQuestion, m_selector[n - 1]);
    if (m_prompter.askYesNo(m_dialogParent, question))
        tarvik::clearAllEntries(lists, n);
    // Rebuilt whatever the answer.
    rebuildSelectorEntry(n);
}

void MainController::setNickname(int row)
{
    CallLists &lists = m_state.lists;
    const int n = lists.currentList();
    if (!lists.list(n).isValidIndex(row))
        return;
    // A copy, because the list may change while the input box is open. The nickname is then set by
    // callsign, so the row need not still hold this record.
    const CallRecord record = lists.getRecord(n, row);
    const QString prompt =
        fillPlaceholders(m_state.texts.nicknamePrompt, record.field(Field::Nickname));
    const std::optional<QString> answer = m_prompter.inputText(m_dialogParent, prompt);
    // A cancelled box and an empty answer both keep the old nickname, so it cannot be emptied this
    // way.
    if (!answer || answer->isEmpty())
        return;
    tarvik::setNickname(lists, record.field(Field::Callsign), *answer);
}

void MainController::toggleMapMark(int row)
{
    CallLists &lists = m_state.lists;
    const int n = lists.currentList();
    if (!lists.list(n).isValidIndex(row))
        return;
    // The view is told apart from the list's own change, so that it can renew whatever shows the
    // marks.
    lists.toggleMapMark(n, row);
    if (m_view)
        m_view->mapMarksChanged();
}

void MainController::startAlreadyInListFlash(int row)
{
    CallLists &lists = m_state.lists;
    const int n = lists.currentList();
    if (!lists.list(n).isValidIndex(row))
        return;
    if (m_alreadyInListFlash.isRunning()) {
        StatusLook look;
        // The look is dropped: the status line stays as it is until the first tick of the new
        // flash writes it, one interval later.
        m_alreadyInListFlash.stop(lists, look);
    }
    // The flash's line takes the status line from a hint.
    m_hintTimer.stop();
    if (m_view)
        m_view->setCurrentCell(n, row, 0);
    m_alreadyInListFlash.start(lists, n, row);
    if (m_view)
        m_view->setCallsignText(QString());
    // Starting a timer that already runs restarts it, so the new flash gets a full first interval.
    m_alreadyInListTimer.start();
}

void MainController::startNewRecordFlash(int row)
{
    CallLists &lists = m_state.lists;
    const int n = lists.currentList();
    if (!lists.list(n).isValidIndex(row))
        return;
    // Ends the earlier flash before the current cell moves; by the time start runs, its own test
    // finds nothing left to stop.
    if (m_newRecordFlash.isRunning())
        m_newRecordFlash.stop(lists);
    if (m_view)
        m_view->setCurrentCell(n, row, 0);
    m_newRecordFlash.start(lists, n, row);
    m_newRecordTimer.start();
}

void MainController::showStatusNotice(const QString &text)
{
    m_hintTimer.stop();
    // The deadline is only ever pushed out here. With three notices queued it stands at 9000 ms;
    // when the second shows at 3000 ms, 6000 ms remain and it is left alone.
    if (m_noticesUntil.remainingTime() < m_statusTimer.interval())
        m_noticesUntil.setRemainingTime(m_statusTimer.interval());
    if (m_view)
        m_view->setStatus(StatusLook{true, text, kRed, kWhite});
    m_statusTimer.start();
}

// Shows the texts one after the other: three of them come at 0, 3000 and 6000 ms. An empty list
// changes nothing.
void MainController::showStatusNotices(const QStringList &texts)
{
    for (qsizetype k = 0; k < texts.size(); ++k) {
        if (k == 0) {
            showStatusNotice(texts[k]);
            continue;
        }
        // The text is captured by value, as the caller's list may be gone when the timer fires.
        // With this as context, the call is dropped if the controller is destroyed first.
        QTimer::singleShot(m_statusTimer.intervalAsDuration() * k, this,
                           [this, text = texts[k]] { showStatusNotice(text); });
    }
    // Set after the loop, because the first notice has reserved only its own turn; three texts
    // reserve 9000 ms, which holds back the hints.
    if (!texts.isEmpty())
        m_noticesUntil.setRemainingTime(m_statusTimer.interval() * int(texts.size()));
}

void MainController::showStatusHint(const QString &text, int ms)
{
    // Notices still to be read keep the line; the hint comes after them.
    if (!m_noticesUntil.hasExpired()) {
        // The extra millisecond puts the retry past the deadline: 4200 ms left gives 4201. The
        // retry tests again, so notices that came meanwhile make the hint wait once more.
        QTimer::singleShot(int(m_noticesUntil.remainingTime()) + 1, this,
                           [this, text, ms] { showStatusHint(text, ms); });
        return;
    }
    // A notice's timer still running would hide the hint before its own time is up.
    m_statusTimer.stop();
    if (m_view)
        m_view->setStatus(StatusLook{true, text, kHintYellow, kBlack});
    m_hintTimer.start(ms);
}

// Takes the line at once, even from a notice. It leaves m_noticesUntil alone, so a hint may
// replace it before the 3000 ms have passed.
void MainController::showStatusInfo(const QString &text)
{
    m_hintTimer.stop();
    if (m_view)
        m_view->setStatus(StatusLook{true, text, kWhite, kBlack});
    m_statusTimer.start();
}

void MainController::callsignChanged(const QString &text)
{
    // Kept so that a change of unit can work out the line again without asking the box.
    m_callsignText = text;
    refreshCountryLine();
}

void MainController::refreshCountryLine()
{
    if (!m_view)
        return;
    const QString callsign = countryCallsign(m_callsignText);
    const CountryFileLoad &countries = m_state.countries;
    // Without a callsign or a country table the empty line hides the label.
    if (callsign.isEmpty() || !countries.table) {
        m_view->setCountryLine(PrefixLine());
        if (!callsign.isEmpty() && !m_countryFileTold) {
            // The flag limits the notice to one for the controller's life; otherwise each change
            // of the callsign would raise it again.
            m_countryFileTold = true;
            const QString file = QFileInfo(countries.path).fileName();
            showStatusNotice(countries.missing
                                 ? tr("No country line: %1 is missing").arg(file)
                                 : tr("No country line: %1, %2").arg(file, countries.problem));
        }
        return;
    }
    const std::optional<CallsignCountry> country = countryOfCallsign(*countries.table, callsign);
    // A callsign that no country matches gives the empty line too, but no notice, since this is
    // common while it is still being typed.
    m_view->setCountryLine(
        country ? prefixLine(*country, m_state.lists.ownPosition, kDistancesInKilometres.value())
                : PrefixLine());
}

void MainController::showSaveFailure(int n, const QString &reason)
{
    if (!isListNumber(n))
        return;
    QString name = m_state.lists.listNames[n - 1];
    // A list without a name is called by its number: with "List" as listWord, list 3 becomes "List
    // 3".
    if (name.isEmpty())
        name = m_state.texts.listWord + u' ' + QString::number(n);
    showStatusNotice(tr("%1 not saved to %2: %3")
                         .arg(name, QFileInfo(m_state.lists.listFilePath(n)).fileName(), reason));
}

void MainController::alreadyInListTick()
{
    StatusLook look;
    const FlashTick t = m_alreadyInListFlash.tick(m_state.lists, look);
    // The second test catches a tick that found no flash running: its result has finished false,
    // and without the test the timer would go on for nothing.
    if (t.finished || !m_alreadyInListFlash.isRunning())
        m_alreadyInListTimer.stop();
    // On such an idle tick look still has its default values, so the line is hidden.
    if (m_view)
        m_view->setStatus(look);
}

// Unlike the other flash this one has no status text, so the line is left to whatever holds it.
void MainController::newRecordTick()
{
    const FlashTick t = m_newRecordFlash.tick(m_state.lists);
    if (t.finished || !m_newRecordFlash.isRunning())
        m_newRecordTimer.stop();
}

} // namespace tarvik
