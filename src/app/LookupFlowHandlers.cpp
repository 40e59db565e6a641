#include "LookupFlowHandlers.h"

#include "app/LookupView.h"
#include "app/widgets/Prompter.h"
#include "lookup/LookupSource.h"
#include "lookup/PictureDownload.h"
#include "lookup/Pictures.h"
#include "lookup/StationLookup.h"
#include "pictures/PictureReader.h"
#include "pictures/Thumbnail.h"
#include "platform/SlashedZero.h"
#include "session/AppState.h"

#include <QDir>

namespace tarvik
{

namespace
{

using Field = CallRecord::Field;

// The fields a lookup writes into a record, in file order.
constexpr Field kLookedUpFields[] = {Field::Nickname, Field::Azimuth,   Field::FullName,
                                     Field::Address,  Field::City,      Field::Country,
                                     Field::Latitude, Field::Longitude, Field::Stamp};

void copyLookedUpFields(CallLists &lists, int n, int index, const CallRecord &from)
{
    for (Field f : kLookedUpFields)
        lists.setField(n, index, f, from.field(f));
}

} // namespace

LookupFlowHandlers::LookupFlowHandlers(AppState &state, LookupView &view, Prompter &prompter,
                                       StationLookup &stations, PictureDownload &pictures,
                                       QObject *parent)
    : QObject(parent), m_state(state), m_view(view), m_prompter(prompter), m_stations(stations),
      m_pictureDownload(pictures)
{
    connect(&m_stations, &StationLookup::finished, this, &LookupFlowHandlers::finished);
    // Only the current source's answer tells its login state: one asked
    // for a source chosen before may arrive late.
    connect(&m_stations, &StationLookup::loginChecked, this,
            [this](SourceIndex source, bool loggedIn) {
                if (static_cast<int>(source) == m_state.lookup.currentSource)
                    m_view.showLoginState(loggedIn);
            });
    connect(&m_pictureDownload, &PictureDownload::finished, this,
            &LookupFlowHandlers::pictureArrived);
}

LookupFlowHandlers::~LookupFlowHandlers() = default;

// ---------------------------------------------------------------- requests

void LookupFlowHandlers::checkLogin(SourceIndex source)
{
    m_stations.setOwnCallsign(m_state.settings.ownCallsign);
    m_stations.checkLogin(source);
}

void LookupFlowHandlers::lookUpTyped(const QString &typed)
{
    QString c = getCommandCallsign(typed);
    const bool cut = cutToCallsignBound(c);
    m_view.selectCallsignText();
    if (c.isEmpty())
        return;
    if (cut)
        showNotice(tr("Callsign cut to its first %1 characters").arg(c.size()), true);

    CallLists &lists = m_state.lists;
    const int n = lists.currentList();
    if (const std::optional<int> row = lists.findCallsign(n, c)) {
        m_prompter.beep();
        m_view.showRow(n, *row, LookupView::Flash::AlreadyInList);
        return;
    }
    if (webSourceAt(m_state.lookup.currentSource))
        lookUp(c);
}

void LookupFlowHandlers::lookUp(const QString &callsign)
{
    m_stations.setOwnCallsign(m_state.settings.ownCallsign);
    m_pages.insert(callsign);
    m_view.setLookupBusy(true);
    m_stations.lookUp(static_cast<SourceIndex>(m_state.lookup.currentSource), callsign);
}

void LookupFlowHandlers::updateRecord(int n, int row)
{
    LookupState &lookup = m_state.lookup;
    lookup.updateMode = true;
    const CallLists &lists = m_state.lists;
    const QString callsign = isListNumber(n) && lists.list(n).isValidIndex(row)
                                 ? askedCallsign(lists.getRecord(n, row).field(Field::Callsign))
                                 : QString();
    if (callsign.isEmpty()) {
        m_view.focusCallsign();
        return;
    }
    m_updateCallsign = callsign;
    if (webSourceAt(lookup.currentSource))
        lookUp(callsign);
}

// ---------------------------------------------------------------- answers

void LookupFlowHandlers::finished(const QString &callsign, const LookupOutcome &outcome)
{
    m_pages.remove(callsign);
    m_view.setLookupBusy(!m_pages.isEmpty());
    // Only the answer for the callsign the Update command asked for
    // updates; one that brought no station must not turn a later lookup of
    // the callsign into an update either.
    const bool update = m_state.lookup.updateMode && callsign == m_updateCallsign;
    if (outcome.kind == LookupOutcome::Kind::Found)
        store(callsign, outcome, update);
    tell(callsign, outcome, update);
    if (update) {
        m_state.lookup.updateMode = false;
        m_updateCallsign.clear();
    }
}

void LookupFlowHandlers::store(const QString &callsign, const LookupOutcome &outcome, bool update)
{
    LookedUpStation station = outcome.station;
    countryOfCompoundCall(station, m_state.countries.table.get(), callsign);
    countryFromPrefixIfNone(station, m_state.countries.table.get(), callsign);
    if (update)
        storeUpdate(callsign, station);
    else
        storeAdd(callsign, station);
    m_view.refreshListSelector();

    // The picture the answer names, or the picture host's for the callsign
    // it answered for (a compound call's home call); it is kept under the
    // record's callsign.
    const QString picture =
        outcome.station.pictureAddress.isEmpty()
            ? pictureAddress(m_stations.hosts().qrzFiles,
                             outcome.askedAs.isEmpty() ? callsign : outcome.askedAs)
            : outcome.station.pictureAddress;
    m_picturesLoading.insert(callsign);
    m_pictureDownload.fetch(picture, callsign);
}

void LookupFlowHandlers::tell(const QString &callsign, const LookupOutcome &outcome, bool update)
{
    using Kind = LookupOutcome::Kind;
    switch (outcome.kind) {
    case Kind::Found:
        m_prompter.beep();
        if (const QString text = storedText(callsign, outcome, update); !text.isEmpty())
            m_view.showNews(text);
        if (update)
            m_view.focusCallsign();
        // The station is stored; the refused account is still the operator's
        // to mend.
        if (!outcome.note.isEmpty())
            showNotice(outcome.note, false);
        break;
    case Kind::NoStation:
        break;
    case Kind::CallNotFound:
        showNotice(tr("%1 not found").arg(callsign), true);
        break;
    case Kind::LoginRequired:
        showNotice(tr("Details require QRZ login."), true);
        break;
    case Kind::NoPage:
    case Kind::ServiceDown:
        showNotice(outcome.reason, false);
        break;
    case Kind::ServiceNotFound:
    case Kind::WrongLogin:
    case Kind::NoSubscription:
    case Kind::NoAccount:
        showNotice(outcome.reason, true);
        break;
    }
}

void LookupFlowHandlers::showNotice(const QString &text, bool beep)
{
    m_view.showNotice(text);
    m_view.focusCallsign();
    if (beep)
        m_prompter.beep();
}

// ---------------------------------------------------------------- storing

QString LookupFlowHandlers::storedText(const QString &callsign, const LookupOutcome &outcome,
                                       bool updated)
{
    const QString &origin = outcome.origin;
    const QString &askedAs = outcome.askedAs;
    if (updated) {
        if (!askedAs.isEmpty() && !origin.isEmpty())
            return tr("%1 updated from %2, looked up as %3").arg(callsign, origin, askedAs);
        if (!askedAs.isEmpty())
            return tr("%1 updated, looked up as %2").arg(callsign, askedAs);
        if (!origin.isEmpty())
            return tr("%1 updated from %2").arg(callsign, origin);
        return tr("%1 updated").arg(callsign);
    }
    if (!askedAs.isEmpty() && !origin.isEmpty())
        return tr("%1 from %2, looked up as %3").arg(callsign, origin, askedAs);
    if (!askedAs.isEmpty())
        return tr("%1 looked up as %2").arg(callsign, askedAs);
    if (!origin.isEmpty())
        return tr("%1 from %2").arg(callsign, origin);
    return {};
}

void LookupFlowHandlers::storeUpdate(const QString &callsign, const LookedUpStation &station)
{
    CallLists &lists = m_state.lists;
    const QString stamp = stampNow();
    for (int n = 1; n <= kListCount; ++n) {
        // Rows keep their places until the commit below moves them.
        bool changed = false;
        for (int i : lists.rowsOfCallsign(n, callsign)) {
            CallRecord record = lists.getRecord(n, i);
            LookedUpStation s = station;
            fillRecord(record, s, lists.ownPosition, StoreMode::Update);
            record.setField(Field::Stamp, stamp);
            copyLookedUpFields(lists, n, i, record);
            // The operator's nickname is gone, and its highlight with it; a
            // row marked for the map stays marked in every cell.
            lists.setCellColour(n, i, Field::Nickname,
                                lists.list(n).isMarked(i) ? kMarkColour : kPlainCellColour);
            changed = true;
        }
        if (changed)
            lists.commit(n);
    }
}

void LookupFlowHandlers::storeAdd(const QString &callsign, LookedUpStation &station)
{
    CallLists &lists = m_state.lists;
    const int n = lists.currentList();

    CallRecord record;
    record.setField(Field::Callsign, callsign);
    fillRecord(record, station, lists.ownPosition, StoreMode::Add);
    record.setField(Field::Stamp, stampNow());
    const bool positioned = station.latitude != 0 && station.longitude != 0;
    // The list may have gained the callsign while the page loaded (the
    // operator chose another list, or added it by hand): its record is
    // brought up to date instead of being held twice.
    // The row goes straight to its sorted place (a new Stamp moves an
    // existing one there), so storing a station never sorts the list; it is
    // scrolled to the middle of the page, which also keeps it in view.
    int index = -1;
    const std::optional<int> existing = lists.findCallsign(n, callsign);
    if (existing) {
        copyLookedUpFields(lists, n, *existing, record);
        lists.setField(n, *existing, Field::MapMark, QString());
        index = lists.placeRecord(n, *existing);
    } else {
        index = lists.insertRecord(n, record);
    }
    // A picture from an earlier lookup shows until the new one arrives.
    const std::optional<QString> thumb = lists.thumbnailPath(callsign);
    const std::optional<QImage> image =
        thumb ? readPictureFile(*thumb, kThumbnailFileMaxBytes) : std::nullopt;
    lists.changeDisplay(n, index, [&](RowDisplay &display) {
        if (existing)
            display = RowDisplay();
        if (!positioned)
            display.background[static_cast<int>(Field::Azimuth)] = kNoPositionColour;
        if (image)
            display.thumbnailFile = *thumb;
    });
    if (image)
        m_view.showThumbnail(*thumb, *image);

    lists.commit(n);
    // A list that was out of order in other rows too was sorted whole.
    const int row = lists.list(n).isValidIndex(index) &&
                            lists.getRecord(n, index).fieldView(Field::Callsign) == callsign
                        ? index
                        : lists.findCallsign(n, callsign).value_or(-1);
    m_view.showRow(n, row, LookupView::Flash::NewRecord);
}

// ---------------------------------------------------------------- pictures

void LookupFlowHandlers::pictureArrived(const QString &id, const QByteArray &bytes)
{
    m_picturesLoading.remove(id);
    if (bytes.isEmpty())
        return;
    retryUnsavedPictures();
    // Only a picture is kept as one: an error page or any other text that
    // came with a success status writes nothing, and the station's earlier
    // picture stays.
    if (!readPicture(bytes))
        return;
    storeStationPicture(id, bytes, true);
}

void LookupFlowHandlers::retryUnsavedPictures()
{
    for (auto it = m_unsavedPictures.begin(); it != m_unsavedPictures.end();) {
        // The pair is copied and the iterator advanced before the call, because a successful write
        // erases this entry; a reference or an iterator to it would then be invalid.
        const auto [id, bytes] = *it++;
        storeStationPicture(id, bytes, false);
    }
}

void LookupFlowHandlers::storeStationPicture(const QString &id, const QByteArray &bytes, bool tell)
{
    constexpr size_t kUnsavedPicturesKept = 8;
    const QString &folder = m_state.dataFolder;
    // A file that cannot be written is told once, with the file and why; the
    // station's record is kept whatever happens to its picture.
    const auto notSaved = [&](const std::optional<QString> &path, const QString &reason) {
        if (tell)
            m_view.showNotice(tr("%1 not saved: %2")
                                  .arg(QDir(folder).relativeFilePath(path.value_or(id)), reason));
    };
    if (QString error; !storePicture(folder, id, bytes, &error)) {
        if (error.isEmpty())
            return;
        notSaved(picturePath(folder, id), error);
        if (m_unsavedPictures.size() < kUnsavedPicturesKept || m_unsavedPictures.count(id))
            m_unsavedPictures[id] = bytes;
        return;
    }
    m_unsavedPictures.erase(id);
    QString thumbnailError;
    const std::optional<QImage> thumbnail = makeStoredThumbnail(folder, id, &thumbnailError);
    if (!thumbnailError.isEmpty())
        notSaved(thumbnailPath(folder, id), thumbnailError);
    if (!thumbnail)
        return;
    // Every row of the station shows it, whichever row is selected by now.
    CallLists &lists = m_state.lists;
    const std::optional<QString> file = lists.thumbnailPath(id);
    if (!file)
        return;
    for (int n = 1; n <= kListCount; ++n) {
        for (int i : lists.rowsOfCallsign(n, id))
            lists.changeDisplay(n, i, [&](RowDisplay &display) { display.thumbnailFile = *file; });
    }
    // The grids show the thumbnail just made, not the file read back.
    m_view.showThumbnail(*file, *thumbnail);
}

void LookupFlowHandlers::showPicture(int n, int row, bool fromThumbnail)
{
    const CallLists &lists = m_state.lists;
    if (!isListNumber(n) || !lists.list(n).isValidIndex(row))
        return;
    const QString callsign = lists.getRecord(n, row).field(Field::Callsign);
    m_view.showPicture(callsign, picturePath(m_state.dataFolder, callsign), fromThumbnail);
}

} // namespace tarvik
