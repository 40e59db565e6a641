#include "LookupFlowHandlers.h"

#include "app/dialogs/PictureViewer.h"
#include "app/mainwindow/MainWindow.h"
#include "app/widgets/Prompter.h"
#include "lookup/LookupSource.h"
#include "lookup/Pictures.h"
#include "lookup/StationLookup.h"
#include "lookup/ucDnLoad.h"
#include "lookup/ucLookUp.h"
#include "pictures/PictureReader.h"
#include "pictures/Thumbnail.h"
#include "platform/SlashedZero.h"
#include "session/AppState.h"

#include <QDir>
#include <QFileInfo>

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

LookupFlowHandlers::LookupFlowHandlers(AppState &state, MainWindow &window, Prompter &prompter,
                                       ucLookUp &lookUp, ucDnLoad &dnLoad, QObject *parent)
    : QObject(parent), m_state(state), m_window(window), m_prompter(prompter), m_lookUp(lookUp),
      m_dnLoad(dnLoad), m_stations(new StationLookup(lookUp, this))
{
    connect(&m_lookUp, &ucLookUp::GotSite, this, &LookupFlowHandlers::GotSite);
    connect(m_stations, &StationLookup::finished, this, &LookupFlowHandlers::lookupEnded);
    // A source looked up through its data service tells its login state by
    // logging in, not by a home page.
    connect(m_stations, &StationLookup::accountChecked, this,
            [this](DataService service, bool loggedIn) {
                if (dataServiceOf(static_cast<SourceIndex>(m_state.lookup.CurrentSource)) ==
                    service)
                    m_window.GotSite(loggedIn);
            });
    connect(&m_dnLoad, &ucDnLoad::FileReady, this, &LookupFlowHandlers::FileReady);

    connect(&m_window, &MainWindow::getRequested, this, &LookupFlowHandlers::Get);
    connect(&m_window, &MainWindow::siteRequested, this, &LookupFlowHandlers::FindSource);
    connect(&m_window, &MainWindow::thumbnailClicked, this,
            [this](int n, int row) { showPicture(n, row, true); });
    connect(&m_window, &MainWindow::showImageRequested, this,
            [this](int n, int row) { showPicture(n, row, false); });
    connect(&m_window, &MainWindow::updateRequested, this, &LookupFlowHandlers::Update);
    // Closing is the last chance for a picture an earlier failure kept.
    connect(&m_window, &MainWindow::closingWindows, this,
            &LookupFlowHandlers::retryUnsavedPictures);
}

LookupFlowHandlers::~LookupFlowHandlers()
{
    delete m_viewer;
}

PictureViewer *LookupFlowHandlers::viewer() const
{
    return m_viewer;
}

// ---------------------------------------------------------------- requests

void LookupFlowHandlers::FindSource(SourceIndex source)
{
    if (const LookupSource *s = webSourceAt(source); s && s->loginRule == LoginRule::Account) {
        if (const std::optional<DataService> service = dataServiceOf(source))
            m_stations->checkAccount(*service);
        return;
    }
    m_lookUp.setOwnCallsign(m_state.settings.ownCallsign);
    m_lookUp.setDatabase(source);
    m_lookUp.GetSite();
}

void LookupFlowHandlers::Get(const QString &typed)
{
    QString c = getCommandCallsign(typed);
    const bool cut = cutToCallsignBound(c);
    m_window.selectCallsignText();
    LookupState &lookup = m_state.lookup;
    lookup.LookupCallsign = c;
    if (c.isEmpty())
        return;
    if (cut)
        showNotice(tr("Callsign cut to its first %1 characters").arg(c.size()), true);

    CallLists &lists = m_state.lists;
    const int n = lists.currentList();
    if (const std::optional<int> row = lists.findCallsign(n, c)) {
        m_prompter.beep();
        m_window.centreRow(n, *row);
        m_window.controller().startAlreadyInListFlash(*row);
        return;
    }
    lookup.LookupLatitude = 0;
    lookup.LookupLongitude = 0;
    if (webSourceAt(lookup.CurrentSource))
        StartLookup(c);
}

void LookupFlowHandlers::StartLookup(const QString &callsign)
{
    const QString c = startLookupCallsign(callsign);
    m_lookUp.setOwnCallsign(m_state.settings.ownCallsign);
    m_pages.insert(c);
    m_window.setLookupBusy(true);
    m_state.lookup.LookupCallsign = c;
    m_stations->lookUp(static_cast<SourceIndex>(m_state.lookup.CurrentSource), c);
}

void LookupFlowHandlers::Update(int n, int row)
{
    LookupState &lookup = m_state.lookup;
    lookup.UpdateMode = true;
    const CallLists &lists = m_state.lists;
    const QString callsign = CallLists::isListNumber(n) && lists.list(n).isValidIndex(row)
                                 ? lists.getRecord(n, row).field(Field::Callsign)
                                 : QString();
    if (callsign.isEmpty()) {
        m_window.focusCallsign();
        return;
    }
    lookup.LookupCallsign = callsign;
    lookup.LookupLatitude = 0;
    lookup.LookupLongitude = 0;
    lookup.GridSquare.clear();
    m_updateCallsign = startLookupCallsign(callsign);
    if (webSourceAt(lookup.CurrentSource))
        StartLookup(callsign);
}

// ---------------------------------------------------------------- events

void LookupFlowHandlers::GotSite(const QString &id, bool loggedIn)
{
    // The home page of a source chosen before the current one may arrive
    // late: only the current source's page tells its login state.
    const LookupSource *source = webSourceAt(m_state.lookup.CurrentSource);
    if (source && source->identity == id)
        m_window.GotSite(loggedIn);
}

void LookupFlowHandlers::lookupEnded(const QString &callsign, const LookupOutcome &outcome)
{
    using Kind = LookupOutcome::Kind;
    switch (outcome.kind) {
    case Kind::Found:
    case Kind::NoStation:
        m_origin = outcome.origin;
        m_askedAs = outcome.askedAs;
        GotPage(callsign, outcome.station, outcome.loggedIn);
        m_origin.clear();
        m_askedAs.clear();
        // The station is stored; the refused account is still the operator's
        // to mend.
        if (!outcome.note.isEmpty())
            showNotice(outcome.note, false);
        break;
    case Kind::CallNotFound:
        CallNotFound(callsign);
        break;
    case Kind::LoginRequired:
        LoginRequired(callsign);
        break;
    case Kind::NoPage:
    case Kind::ServiceDown:
        PageNotFound(callsign, outcome.reason);
        break;
    case Kind::ServiceNotFound:
    case Kind::WrongLogin:
    case Kind::NoSubscription:
    case Kind::NoAccount:
        serviceFailed(callsign, outcome.reason, true);
        break;
    }
}

void LookupFlowHandlers::GotPage(const QString &callsign, const LookedUpStation &station,
                                 bool loggedIn)
{
    Q_UNUSED(loggedIn);
    pageRead(callsign, station);
    if (!station.found()) {
        updateEnded(callsign);
        return;
    }

    LookedUpStation stored = station;
    countryOfCompoundCall(stored, m_state.countries.table.get(), callsign);
    countryFromPrefixIfNone(stored, m_state.countries.table.get(), callsign);
    StoreLookedUpStation(stored);

    // The picture the answer names, or the picture host's for the callsign
    // it answered for (a compound call's home call); it is kept under the
    // record's callsign.
    const QString &c = m_state.lookup.LookupCallsign;
    const QString picture =
        station.pictureAddress.isEmpty()
            ? pictureAddress(m_lookUp.hosts().qrzFiles, m_askedAs.isEmpty() ? c : m_askedAs)
            : station.pictureAddress;
    m_dnLoad.DownloadFile(picture, ucDnLoad::kFreshFetch, c);
}

void LookupFlowHandlers::serviceFailed(const QString &callsign, const QString &reason, bool beep)
{
    pageRead(callsign, LookedUpStation());
    showNotice(reason, beep);
    updateEnded(callsign);
}

void LookupFlowHandlers::CallNotFound(const QString &callsign)
{
    pageRead(callsign, LookedUpStation());
    showNotice(tr("%1 not found").arg(callsign), true);
    updateEnded(callsign);
}

void LookupFlowHandlers::LoginRequired(const QString &callsign)
{
    pageRead(callsign, LookedUpStation());
    showNotice(tr("Details require QRZ login."), true);
    updateEnded(callsign);
}

void LookupFlowHandlers::PageNotFound(const QString &callsign, const QString &reason)
{
    pageEnded(callsign);
    showNotice(reason, false);
    updateEnded(callsign);
}

void LookupFlowHandlers::pageRead(const QString &callsign, const LookedUpStation &station)
{
    pageEnded(callsign);
    // The page was read under its own callsign, not the one of a lookup
    // started after it.
    LookupState &lookup = m_state.lookup;
    lookup.LookupCallsign = callsign;
    lookup.LookupLatitude = station.latitude;
    lookup.LookupLongitude = station.longitude;
    lookup.GridSquare = station.gridSquare;
}

void LookupFlowHandlers::pageEnded(const QString &callsign)
{
    m_pages.remove(callsign);
    m_window.setLookupBusy(!m_pages.isEmpty());
}

void LookupFlowHandlers::updateEnded(const QString &callsign)
{
    // An update whose page never came must not turn a later lookup of the
    // callsign into an update.
    if (m_state.lookup.UpdateMode && callsign == m_updateCallsign) {
        m_state.lookup.UpdateMode = false;
        m_updateCallsign.clear();
    }
}

void LookupFlowHandlers::showNotice(const QString &text, bool beep)
{
    m_window.controller().showStatusNotice(text);
    m_window.focusCallsign();
    if (beep)
        m_prompter.beep();
}

// ---------------------------------------------------------------- storing

void LookupFlowHandlers::StoreLookedUpStation(LookedUpStation &station)
{
    const LookupState &lookup = m_state.lookup;
    if (lookup.UpdateMode && lookup.LookupCallsign == m_updateCallsign)
        storeUpdate(station);
    else
        storeAdd(station);
    m_prompter.beep();
    m_window.controller().rebuildSelectorEntries();
}

QString LookupFlowHandlers::storedText(const QString &callsign, bool updated) const
{
    if (updated) {
        if (!m_askedAs.isEmpty() && !m_origin.isEmpty())
            return tr("%1 updated from %2, looked up as %3").arg(callsign, m_origin, m_askedAs);
        if (!m_askedAs.isEmpty())
            return tr("%1 updated, looked up as %2").arg(callsign, m_askedAs);
        if (!m_origin.isEmpty())
            return tr("%1 updated from %2").arg(callsign, m_origin);
        return tr("%1 updated").arg(callsign);
    }
    if (!m_askedAs.isEmpty() && !m_origin.isEmpty())
        return tr("%1 from %2, looked up as %3").arg(callsign, m_origin, m_askedAs);
    if (!m_askedAs.isEmpty())
        return tr("%1 looked up as %2").arg(callsign, m_askedAs);
    return tr("%1 from %2").arg(callsign, m_origin);
}

void LookupFlowHandlers::storeUpdate(LookedUpStation &station)
{
    CallLists &lists = m_state.lists;
    LookupState &lookup = m_state.lookup;
    const QString &callsign = lookup.LookupCallsign;
    const QString stamp = stampNow();
    for (int n = 1; n <= CallLists::kListCount; ++n) {
        // Rows keep their places until the commit below moves them.
        bool changed = false;
        for (int i : lists.rowsOfCallsign(n, callsign)) {
            CallRecord record = lists.getRecord(n, i);
            LookedUpStation s = station;
            fillRecord(record, s, lists.ownPosition, StoreMode::Update);
            record.setField(Field::Stamp, stamp);
            copyLookedUpFields(lists, n, i, record);
            lookup.LookupLatitude = s.latitude;
            lookup.LookupLongitude = s.longitude;
            // The operator's nickname is gone, and its highlight with it; a
            // row marked for the map stays marked in every cell.
            lists.setCellColour(n, i, Field::Nickname,
                                lists.list(n).isMarked(i) ? kMarkColour : kPlainCellColour);
            changed = true;
        }
        if (changed)
            lists.commit(n);
    }
    m_window.controller().showStatusInfo(storedText(callsign, true));
    m_window.focusCallsign();
    lookup.UpdateMode = false;
    m_updateCallsign.clear();
}

void LookupFlowHandlers::storeAdd(LookedUpStation &station)
{
    CallLists &lists = m_state.lists;
    LookupState &lookup = m_state.lookup;
    const QString &callsign = lookup.LookupCallsign;
    const int n = lists.currentList();

    CallRecord record;
    record.setField(Field::Callsign, callsign);
    fillRecord(record, station, lists.ownPosition, StoreMode::Add);
    record.setField(Field::Stamp, stampNow());
    lookup.LookupLatitude = station.latitude;
    lookup.LookupLongitude = station.longitude;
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
        m_window.thumbnails().put(*thumb, *image);

    lists.commit(n);
    // A list that was out of order in other rows too was sorted whole.
    const int row = lists.list(n).isValidIndex(index) &&
                            lists.getRecord(n, index).fieldView(Field::Callsign) == callsign
                        ? index
                        : lists.findCallsign(n, callsign).value_or(-1);
    m_window.centreRow(n, row);
    m_window.controller().startNewRecordFlash(row);
    if (!m_origin.isEmpty() || !m_askedAs.isEmpty())
        m_window.controller().showStatusInfo(storedText(callsign, false));
}

// ---------------------------------------------------------------- pictures

void LookupFlowHandlers::FileReady(const QString &id, const QByteArray &bytes)
{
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
            m_window.controller().showStatusNotice(
                tr("%1 not saved: %2")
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
    for (int n = 1; n <= CallLists::kListCount; ++n) {
        for (int i : lists.rowsOfCallsign(n, id))
            lists.changeDisplay(n, i, [&](RowDisplay &display) { display.thumbnailFile = *file; });
    }
    // The grids show the thumbnail just made, not the file read back.
    m_window.thumbnails().put(*file, *thumbnail);
}

void LookupFlowHandlers::showPicture(int n, int row, bool fromThumbnail)
{
    const CallLists &lists = m_state.lists;
    if (!CallLists::isListNumber(n) || !lists.list(n).isValidIndex(row))
        return;
    if (m_viewer)
        m_viewer->close();
    const QString callsign = lists.getRecord(n, row).field(Field::Callsign);
    const std::optional<QString> path = picturePath(m_state.dataFolder, callsign);
    auto *viewer = new PictureViewer(&m_window);
    if (!path || !viewer->load(*path)) {
        QString text = tr("The image may be corrupt\nand can not be displayed.");
        // A file that is there but was refused is named, with why.
        if (!viewer->refusal().isEmpty())
            text += u'\n' + QFileInfo(*path).fileName() + QStringLiteral(": ") + viewer->refusal();
        delete viewer;
        m_prompter.message(&m_window, text, Prompter::Icon::Information);
        m_window.focusCallsign();
        return;
    }
    viewer->nameStation(callsign);
    m_viewer = viewer;
    connect(viewer, &PictureViewer::closed, &m_window, [this] { m_window.focusCallsign(); });
    viewer->open(fromThumbnail);
}

} // namespace tarvik
