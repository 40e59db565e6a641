/*
 * Joins the main window's signals to what carries them out: lookups, accounts, map, street view,
 * list output and dialogs. Parts holds the long-lived objects and builds the map and street view
 * windows on first use, while each dialog is made anew per request. The AppWiring constructor
 * connects the requests with Parts::links as context, so the handlers end with the objects they
 * reach. useAccounts() gives the main lookup, Setup's and the own-station one the same logins and
 * account choice. started() comes after construction, once the window shows its list.
 */
#include "AppWiring.h"

#include "accounts/AccountLogins.h"
#include "accounts/CallbookAccounts.h"
#include "accounts/PasswordVault.h"
#include "accounts/ServiceLoginTest.h"
#include "app/LookupFlowHandlers.h"
#include "app/MainLookupView.h"
#include "app/OwnPositionLookup.h"
#include "app/dialogs/AccountsDialog.h"
#include "app/dialogs/AddEditDialog.h"
#include "app/dialogs/OwnStationDialog.h"
#include "app/dialogs/SetupDialog.h"
#include "app/mainwindow/MainWindow.h"
#include "app/map/MapWindow.h"
#include "app/widgets/Prompter.h"
#include "integration/ListOutput.h"
#include "integration/ListText.h"
#include "integration/StreetView.h"
#include "integration/SystemBrowser.h"
#include "integration/UpdateCheck.h"
#include "integration/WebViewsLoader.h"
#include "lookup/CookieJar.h"
#include "lookup/LookupSource.h"
#include "lookup/PictureDownload.h"
#include "lookup/ServiceChoice.h"
#include "lookup/ServiceHosts.h"
#include "lookup/StationLookup.h"
#include "session/AppState.h"
#include "session/OwnStation.h"

#include <QNetworkAccessManager>
#include <QPointer>
#include <QUrl>

namespace tarvik
{

struct AppWiring::Parts {
    Parts(AppState &state, MainWindow &window, Prompter &prompter)
        : state(state), window(window), prompter(prompter), hosts(readServiceHosts()),
          jar(new PersistentCookieJar(PersistentCookieJar::defaultFilePath())),
          stations(manager, hosts), pictures(manager, hosts), lookupView(window, prompter),
          lookupFlow(state, lookupView, prompter, stations, pictures)
    {
        // lookupFlow takes lookupView in its constructor, so the way back from the view to the
        // flow can only be set once both exist.
        lookupView.forwardRequestsTo(lookupFlow);
        // The manager owns the jar from here on.
        manager.setCookieJar(jar);
        if (!jar->loadRefusal().isEmpty())
            state.unreadAtStart << jar->loadRefusal();
        // Without a keyring the operator is asked once a session, and told
        // that the password is kept in memory only.
        logins = sessionLogins(
            vault, [this] { return accounts; },
            [this](DataService service, const QString &user,
                   std::function<void(std::optional<QString>)> answer) {
                // The prompt returns before answer is called, so the answer arrives within this
                // call. The this-> is needed: plain prompter would name the constructor's
                // parameter, which the lambda does not capture.
                answer(this->prompter.inputPassword(
                    &this->window, AccountsDialog::passwordQuestion(service, user)));
            });
        QObject::connect(
            &vault, &PasswordVault::keyringFailed, &window,
            [&window](const QString &message) { window.controller().showStatusNotice(message); });
        useAccounts(stations);
        // Each save replaces the accounts member. The login and choice functions read that member
        // when they are called, so lookups already wired see the new accounts without being wired
        // again.
        kCallbookAccounts.follow(&links,
                                 [this](const CallbookAccounts &saved) { accounts = saved; });
    }
    ~Parts()
    {
        // Both windows go before any member does, because their handlers and the map's row reader
        // still refer to Parts, the state and the main window. The map is given no parent, so it
        // is deleted here. Street view is a child of the main window; if that has already deleted
        // it, the QPointer is null and the delete does nothing.
        delete mapWindow;
        delete streetView;
    }

    // The window's lookup and the Setup window's ask the same services with
    // the same logins and the same accounts, as the accounts window last
    // saved them. A password a service refuses is asked for again at the
    // next lookup there.
    void useAccounts(StationLookup &stations) const
    {
        stations.setLoginProvider(logins.provide);
        // The lookup is both sender and context, and forget is copied into the handler, so the
        // connection ends with the lookup and a closed dialog leaves none behind.
        QObject::connect(&stations, &StationLookup::loginRefused, &stations,
                         [forget = logins.forget](DataService service) { forget(service); });
        // The reader captures this, so Parts must outlive each lookup wired here.
        stations.setChoiceReader([this] { return accounts.choice(); });
    }

    QString mapsFolder() const { return state.dataFolder + QStringLiteral("/Maps"); }

    MapWindow &map()
    {
        if (!mapWindow) {
            const CallLists &lists = state.lists;
            // The map gets its rows through this function, which reads whichever list is current
            // when it is called: after a switch from list 2 to list 3, the next call returns list
            // 3. The lists are captured by reference, so the state must outlive the map.
            mapWindow = new MapWindow(state.maps, mapsFolder(), lists.ownPosition, [&lists] {
                std::vector<MapStationRow> rows;
                const CallList &list = lists.list(lists.currentList());
                rows.reserve(list.count());
                for (int i = 0; i < list.count(); ++i) {
                    const CallRecord &r = list.record(i);
                    rows.push_back({r.field(CallRecord::Field::Callsign),
                                    r.field(CallRecord::Field::Latitude),
                                    r.field(CallRecord::Field::Longitude),
                                    r.field(CallRecord::Field::MapMark)});
                }
                return rows;
            });
            // The languageLoaded handler reaches only a map that already exists, so a new one
            // takes the current text here.
            mapWindow->setMeText(state.texts.meText);
            QObject::connect(mapWindow, &MapWindow::closed, &window,
                             [this] { window.focusCallsign(); });
            QObject::connect(mapWindow, &MapWindow::mainWindowRequested, &window, [this] {
                window.raise();
                window.activateWindow();
            });
        }
        return *mapWindow;
    }

    // The web views, loaded the first time a web window opens; null, and
    // the status line says so, when they cannot be.
    WebViews *webViews()
    {
        WebViews *views = loadWebViews();
        if (!views)
            window.controller().showStatusNotice(webViewsMissingMessage());
        return views;
    }

    StreetViewWindow *street()
    {
        if (!streetView) {
            // webViews() has already put the reason in the status line, so callers just skip a
            // null. Nothing is stored on failure, and the next request tries again.
            WebViews *views = webViews();
            if (!views)
                return nullptr;
            streetView = new StreetViewWindow(*views, &window);
            MainWindow *w = &window;
            QObject::connect(streetView, &StreetViewWindow::pasteWindowMissing, w, [w] {
                w->controller().showStatusNotice(viewPasteWindowMissingMessage());
            });
        }
        // Set on each call, not only when the window is built: the languageLoaded handler updates
        // the map alone, so a changed language reaches street view here.
        streetView->setViewTexts(state.texts.streetViewText, state.texts.satelliteViewText);
        return streetView;
    }

    void openAddEdit(const QString &callsign)
    {
        auto *dialog = new AddEditDialog(state, prompter, &window);
        MainWindow *w = &window;
        dialog->setRowsPerPage(window.rowsPerPage());
        QObject::connect(w, &MainWindow::rowsPerPageChanged, dialog,
                         &AddEditDialog::setRowsPerPage);
        // The connections come before showAt(), so that the main window is disabled as soon as the
        // dialog reports that it opened.
        QObject::connect(dialog, &AddEditDialog::opened, w, [w] { w->setEnabled(false); });
        QObject::connect(dialog, &AddEditDialog::closed, w, [w] {
            w->setEnabled(true);
            w->focusCallsign();
        });
        QObject::connect(dialog, &AddEditDialog::topRowRequested, w, &MainWindow::setTopRow);
        QObject::connect(dialog, &AddEditDialog::currentRowRequested, w,
                         [w](int n, int row) { w->setCurrentCell(n, row, 0); });
        QObject::connect(dialog, &AddEditDialog::selectorEntryChanged, w,
                         [w](int n) { w->controller().rebuildSelectorEntry(n); });
        const CallLists *lists = &state.lists;
        // startNewRecordFlash() takes a row but no list, so the list is checked first. Without
        // that, a change to row 4 of list 2 while list 3 is shown would flash row 4 of list 3.
        QObject::connect(dialog, &AddEditDialog::updatedFlashRequested, w,
                         [w, lists](int n, int row) {
                             if (n == lists->currentList())
                                 w->controller().startNewRecordFlash(row);
                         });
        QObject::connect(dialog, &AddEditDialog::statusNotice, w,
                         [w](const QString &text) { w->controller().showStatusNotice(text); });
        dialog->showAt(window.frameGeometry().topLeft());
        // This follows showAt(), which opens the dialog with empty boxes. An empty callsign is the
        // "add" case and leaves them empty.
        if (!callsign.isEmpty())
            dialog->setCallsign(callsign);
    }

    void openSetup()
    {
        auto *dialog = new SetupDialog(state, manager, hosts, prompter, &window);
        useAccounts(dialog->stations());
        MainWindow *w = &window;
        QObject::connect(dialog, &SetupDialog::opened, w, [w] { w->setEnabled(false); });
        QObject::connect(dialog, &SetupDialog::closed, w, [w] {
            // The own position may have moved: the beam headings follow.
            w->controller().refreshCountryLine();
            w->raise();
            w->update();
            w->setEnabled(true);
        });
        dialog->applyLanguage(state.texts);
        dialog->showAt(window.frameGeometry().topLeft());
    }

    // The first start's own-station window: what the operator chose goes
    // where Setup keeps it; its lookup is the Setup window's.
    void askOwnStation()
    {
        auto *dialog = new OwnStationDialog(&window);
        auto *lookup = new OwnPositionLookup(state, manager, hosts, dialog);
        useAccounts(lookup->stations());
        dialog->applyLanguage(state.texts);
        QObject::connect(dialog, &OwnStationDialog::lookupRequested, lookup,
                         [lookup](const QString &callsign) { lookup->lookUp(callsign); });
        QObject::connect(lookup, &OwnPositionLookup::answered, dialog,
                         [this, dialog](const OwnPositionAnswer &answer) {
                             dialog->showLookupAnswer(answer);
                             if (answer.failed)
                                 prompter.beep();
                         });
        AppState *s = &state;
        // Chosen and skipped both record that the question was asked; only chosen stores a
        // callsign and position.
        QObject::connect(dialog, &OwnStationDialog::chosen, dialog,
                         [s](const QString &callsign, double latitude, double longitude) {
                             setOwnStation(*s, callsign, latitude, longitude);
                             rememberOwnStationAsked();
                         });
        QObject::connect(dialog, &OwnStationDialog::skipped, dialog,
                         [] { rememberOwnStationAsked(); });
        MainWindow *w = &window;
        // The lookup is cancelled first, so a late answer does not reach a finished dialog. The
        // main window must be enabled before focusCallsign(), since a disabled widget cannot take
        // the keyboard focus. The hint comes last and shows only if the position is still unset.
        QObject::connect(dialog, &QDialog::finished, w, [this, w, lookup] {
            lookup->cancel();
            w->setEnabled(true);
            w->raise();
            w->focusCallsign();
            hintOwnPosition();
        });
        w->setEnabled(false);
        // A disabled parent disables its child windows too; this one must
        // stay usable.
        dialog->setEnabled(true);
        // The dialog sits 20 pixels right of and below the main window's frame corner: a frame at
        // (100, 80) puts it at (120, 100).
        dialog->move(w->frameGeometry().topLeft() + QPoint(20, 20));
        dialog->show();
        dialog->raise();
        dialog->activateWindow();
    }

    void hintOwnPosition()
    {
        if (ownPositionUnset(state.settings))
            window.controller().showStatusHint(ownPositionUnsetText(window.latLonMenuPath()));
    }

    void openAccounts()
    {
        auto *dialog = new AccountsDialog(vault, &window);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // The tests end with the window: an answer after it closed has
        // nowhere to go.
        auto *test = new ServiceLoginTest(manager, hosts, dialog);
        QObject::connect(dialog, &AccountsDialog::testRequested, test, &ServiceLoginTest::start);
        QObject::connect(test, &ServiceLoginTest::finished, dialog,
                         &AccountsDialog::showTestResult);
        MainWindow *w = &window;
        QObject::connect(dialog, &QDialog::finished, w, [w] { w->focusCallsign(); });
        // open() returns at once and leaves the dialog window-modal, so what must happen after
        // closing belongs in the finished handler above, not after this call.
        dialog->open();
    }

    QString listText() const { return buildListText(state.lists.list(state.lists.currentList())); }

    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse. hosts and manager must exist before stations and pictures, which are built on them,
    // and must outlast them. links stands last so that it goes first, ending the window's
    // connections while the other members are still alive.
    AppState &state;
    MainWindow &window;
    Prompter &prompter;
    ServiceHosts hosts;
    QNetworkAccessManager manager;
    PersistentCookieJar *jar;
    StationLookup stations;
    PictureDownload pictures;
    MainLookupView lookupView;
    LookupFlowHandlers lookupFlow;
    // The callbook accounts, read once and again whenever they are saved;
    // their passwords, and the logins the data services' lookups ask for.
    CallbookAccounts accounts = kCallbookAccounts.value();
    PasswordVault vault;
    SessionLogins logins;
    QPointer<MapWindow> mapWindow;
    QPointer<StreetViewWindow> streetView;
    // The context of the window's connections to these parts.
    QObject links;
};

AppWiring::AppWiring(AppState &state, MainWindow &window, Prompter &prompter)
    : m_parts(std::make_unique<Parts>(state, window, prompter))
{
    Parts &p = *m_parts;
    // The connections end with the parts they reach.
    QObject *parts = &p.links;
    MainWindow *w = &window;

    // The Get command, the login check, the thumbnail, "Show image" and "Update"
    // are the lookup flow's own connections.
    QObject::connect(w, &MainWindow::loginRequested, parts, [&p](SourceIndex source) {
        const LookupSource *s = webSourceAt(source);
        if (!s)
            return;
        // Without built-in web views the home page opens in the system browser, and the notice
        // shows the text that call returns. With them, a null from webViews() ends the request, as
        // the operator has already been told. The login window gets the same cookie jar that the
        // network manager uses.
        if (!webViewsBuilt())
            p.window.controller().showStatusNotice(
                openInSystemBrowser(homePageUrl(p.hosts, *s), BrowserPage::Login));
        else if (WebViews *views = p.webViews())
            openLoginWindow(*views, homePageUrl(p.hosts, *s), *p.jar, &p.window);
    });

    QObject::connect(w, &MainWindow::mapRequested, parts, [&p, w] {
        MapWindow &map = p.map();
        map.showMap();
        if (w->mapAskedByKeys())
            map.activateWindow();
    });
    MainController *controller = &window.controller();
    QObject::connect(w, &MainWindow::marksChanged, parts, [&p] {
        // This reads mapWindow directly, because map() would build a map just because a mark
        // changed. A hidden map is left alone; mapRequested calls showMap() when it is next asked
        // for.
        if (p.mapWindow && p.mapWindow->isVisible())
            p.mapWindow->showMap();
    });
    QObject::connect(controller, &MainController::languageLoaded, parts,
                     [&p](const QString &meText) {
                         if (p.mapWindow)
                             p.mapWindow->setMeText(meText);
                     });
    QObject::connect(w, &MainWindow::closingWindows, parts, [&p] {
        if (p.mapWindow)
            p.mapWindow->close();
        if (p.streetView)
            p.streetView->close();
    });

    QObject::connect(w, &MainWindow::streetViewRequested, parts, [&p](int n, int row, int kind) {
        const CallRecord &record = p.state.lists.getRecord(n, row);
        // Both branches make the same view request from the record; only the system browser needs
        // it turned into an address first.
        if (!webViewsBuilt()) {
            const QString request = viewRequestOf(ViewKind(kind), record, p.hosts);
            p.window.controller().showStatusNotice(
                openInSystemBrowser(QUrl(viewRequestAddress(request)), BrowserPage::View));
        } else if (StreetViewWindow *street = p.street())
            street->openView(viewRequestOf(ViewKind(kind), record, p.hosts));
    });
    // The paste, copy and print handlers build the text when asked, so it is that of the list
    // current at that moment.
    QObject::connect(w, &MainWindow::pasteListRequested, parts, [&p] {
        if (!pasteListText(p.listText()))
            p.window.controller().showStatusNotice(pasteWindowMissingMessage());
    });
    QObject::connect(w, &MainWindow::copyListRequested, parts,
                     [&p] { copyListText(p.listText()); });
    QObject::connect(w, &MainWindow::printListRequested, parts,
                     [&p] { printListText(p.listText(), messageBoxSink(&p.window)); });

    QObject::connect(w, &MainWindow::addNewRequested, parts, [&p] { p.openAddEdit(QString()); });
    QObject::connect(w, &MainWindow::editRequested, parts, [&p](int n, int row) {
        p.openAddEdit(p.state.lists.getRecord(n, row).field(CallRecord::Field::Callsign));
    });
    QObject::connect(w, &MainWindow::setupRequested, parts, [&p] { p.openSetup(); });
    QObject::connect(w, &MainWindow::accountsRequested, parts, [&p] { p.openAccounts(); });
}

// Defaulted here because Parts is complete only in this file, and unique_ptr needs the full type
// to delete it.
AppWiring::~AppWiring() = default;

void AppWiring::started()
{
    Parts &p = *m_parts;
    // Whether a newer version is out, once the window shows its list.
    checkForUpdate(p.hosts.maker, &p.window);
    // Only one of the two runs now. The own-station window gives the hint itself when it finishes,
    // so a hint here as well would come before the operator has answered.
    if (asksForOwnStation(p.state.settings))
        p.askOwnStation();
    else
        p.hintOwnPosition();
}

} // namespace tarvik
