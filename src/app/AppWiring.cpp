#include "AppWiring.h"

#include "app/AddEditDialog.h"
#include "session/AppState.h"
#include "app/LookupFlowHandlers.h"
#include "app/MainWindow.h"
#include "app/Prompter.h"
#include "app/SetupDialog.h"
#include "geo/MapCatalogue.h"
#include "app/MapWindow.h"
#include "integration/ListOutput.h"
#include "integration/ListText.h"
#include "integration/LoginWindow.h"
#include "integration/StreetView.h"
#include "integration/UpdateCheck.h"
#include "lookup/CookieJar.h"
#include "lookup/LookupSource.h"
#include "lookup/ServiceHosts.h"
#include "lookup/ucDnLoad.h"
#include "lookup/ucLookUp.h"

#include <QNetworkAccessManager>
#include <QPointer>

namespace tarvik
{

struct AppWiring::Parts {
    Parts(AppState &state, MainWindow &window, Prompter &prompter)
        : state(state), window(window), prompter(prompter), hosts(readServiceHosts()),
          jar(new PersistentCookieJar(PersistentCookieJar::defaultFilePath())),
          lookUp(manager, hosts), dnLoad(manager),
          lookupFlow(state, window, prompter, lookUp, dnLoad)
    {
        // The manager owns the jar from here on.
        manager.setCookieJar(jar);
    }
    ~Parts()
    {
        delete mapWindow;
        delete streetView;
    }

    QString mapsFolder() const { return state.dataFolder + QStringLiteral("/Maps"); }

    MapWindow &map()
    {
        if (!mapWindow) {
            const CallLists &lists = state.lists;
            mapWindow = new MapWindow(catalogue, mapsFolder(), lists.ownPosition, [&lists] {
                std::vector<MapStationRow> rows;
                const CallList &list = lists.list(lists.currentList);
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

    StreetViewWindow &street()
    {
        if (!streetView)
            streetView = new StreetViewWindow(&window);
        streetView->setViewTexts(state.texts.streetViewText, state.texts.satelliteViewText);
        return *streetView;
    }

    void openAddEdit(const QString &callsign)
    {
        auto *dialog = new AddEditDialog(state, prompter, &window);
        AddEditDialogHooks h;
        h.setMainWindowEnabled = [this](bool enabled) { window.setEnabled(enabled); };
        h.listChanged = [this](int n) { window.listRowsChanged(n); };
        h.rowsPerPage = [this] { return window.rowsPerPage(); };
        h.setTopRow = [this](int n, int top) { window.setTopRow(n, top); };
        h.setCurrentRow = [this](int n, int row) { window.setCurrentCell(n, row, 0); };
        h.rebuildSelectorEntry = [this](int n) { window.controller().rebuildSelectorEntry(n); };
        h.startUpdatedFlash = [this](int n, int row) {
            if (n == state.lists.currentList)
                window.controller().startNewRecordFlash(row);
        };
        h.showStatusNotice = [this](const QString &text) {
            window.controller().showStatusNotice(text);
        };
        h.focusCallsign = [this] { window.focusCallsign(); };
        dialog->setHooks(std::move(h));
        dialog->showAt(window.frameGeometry().topLeft());
        if (!callsign.isEmpty())
            dialog->setCallsign(callsign);
    }

    void openSetup()
    {
        auto *dialog = new SetupDialog(state, manager, hosts, prompter, &window);
        SetupDialogHooks h;
        h.setMainWindowEnabled = [this](bool enabled) { window.setEnabled(enabled); };
        h.bringMainWindowToFront = [this] {
            window.raise();
            window.update();
        };
        dialog->setHooks(std::move(h));
        dialog->applyLanguage(state.texts);
        dialog->showAt(window.frameGeometry().topLeft());
    }

    QString listText() const { return BuildListText(state.lists.list(state.lists.currentList)); }

    AppState &state;
    MainWindow &window;
    Prompter &prompter;
    ServiceHosts hosts;
    QNetworkAccessManager manager;
    PersistentCookieJar *jar;
    ucLookUp lookUp;
    ucDnLoad dnLoad;
    LookupFlowHandlers lookupFlow;
    MapCatalogue catalogue;
    QPointer<MapWindow> mapWindow;
    QPointer<StreetViewWindow> streetView;
};

AppWiring::AppWiring(AppState &state, MainWindow &window, Prompter &prompter)
    : m_parts(std::make_unique<Parts>(state, window, prompter))
{
    Parts &p = *m_parts;
    MainWindowHooks hooks;

    // The Get command, FindSource, the lookup control's events, pictures and
    // the Update command.
    p.lookupFlow.fillHooks(hooks);
    hooks.login = [&p](int database) {
        const LookupSource *s = sourceForDatabase(database);
        if (!s)
            return;
        auto *login = new LoginWindow(homePageUrl(p.hosts, *s), *p.jar, &p.window);
        login->show();
    };

    hooks.buildMapCatalogue = [&p] {
        p.catalogue = MapCatalogue::fromFolder(p.mapsFolder());
        QStringList names;
        for (const MapRow &row : p.catalogue.rows)
            names.append(row.fileName);
        return names;
    };
    hooks.restoreMaps = [&p](const QStringList &lines, int currentMap) {
        for (const QString &line : lines)
            p.catalogue.applySettingsLine(line);
        p.catalogue.currentMap = toInt16(currentMap);
    };
    hooks.restoreMapOffsets = [&p] { p.catalogue.restoreCurrentOffsets(); };
    hooks.collectMaps = [&p](int &currentMap) {
        currentMap = p.catalogue.currentMap;
        return p.catalogue.settingsLines();
    };
    hooks.showMap = [&p] { p.map().ShowMap(); };
    hooks.redrawMap = [&p] {
        if (p.mapWindow && p.mapWindow->isVisible())
            p.mapWindow->ShowMap();
    };
    hooks.languageLoaded = [&p](const QString &meText) {
        if (p.mapWindow)
            p.mapWindow->setMeText(meText);
    };
    hooks.closeMapWindow = [&p] {
        if (p.mapWindow)
            p.mapWindow->close();
    };
    hooks.closeStreetView = [&p] {
        if (p.streetView)
            p.streetView->close();
    };

    hooks.checkForUpdate = [&p] { CheckForUpdate(p.hosts.maker, &p.window); };

    hooks.streetView = [&p](int n, int row, int kind) {
        const CallRecord &record = p.state.lists.getRecord(n, row);
        p.street().openView(ViewRequest(ViewKind(kind), record, p.hosts));
    };
    hooks.pasteList = [&p] { PasteListText(p.listText()); };
    hooks.copyList = [&p] { CopyListText(p.listText()); };
    hooks.printList = [&p] { PrintListText(p.listText(), messageBoxSink(&p.window)); };

    hooks.addNew = [&p] { p.openAddEdit(QString()); };
    hooks.editRecord = [&p](int n, int row) {
        p.openAddEdit(p.state.lists.getRecord(n, row).field(CallRecord::Field::Callsign));
    };
    hooks.latLon = [&p] { p.openSetup(); };

    window.setHooks(std::move(hooks));
}

AppWiring::~AppWiring() = default;

} // namespace tarvik
