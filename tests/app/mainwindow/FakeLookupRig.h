#pragma once

// The main window's lookup flow without the window: the handlers on a data
// folder of their own, with the fake view (FakeLookupView), talking to the
// fake callbooks, for the lookup-flow tests.

#include "FakeLookupView.h"
#include "app/LookupFlowHandlers.h"
#include "app/mainwindow/MainController.h"
#include "lookup/PictureDownload.h"
#include "lookup/StationLookup.h"
#include "support/MainWindowRig.h"

#include <QNetworkAccessManager>
#include <QTest>

#include <memory>

namespace tarvik::test
{

class LookupRig
{
public:
    explicit LookupRig(const ServiceHosts &hosts)
        : stations(manager, hosts), pictures(manager, hosts)
    {
    }
    ~LookupRig()
    {
        // Every download answered, so that the fake server has counted its
        // requests before the next test starts counting.
        if (flow && !QTest::qWaitFor([this] { return !flow->busy(); }, 5000))
            qWarning("downloads still pending at the end of the test");
        flow.reset();
        if (session)
            session->shutdown();
    }

    // As the window starts: the session, then the source's login check.
    bool start(int source = 0)
    {
        state = std::make_unique<AppState>(rig.dataFolder(), rig.programFolder(), rig.seedFolder());
        session = std::make_unique<Session>(*state);
        if (!session->start())
            return false;
        session->finishStart();
        // The current list shown, as the window's start-up shows it.
        controller = std::make_unique<MainController>(*state, *session, prompter);
        controller->listSelected(state->lists.currentList() - 1);
        flow = std::make_unique<LookupFlowHandlers>(*state, view, prompter, stations, pictures);
        chooseSource(source);
        // Azimuths other than 0 need an own position.
        state->settings.ownLatitude = 52.0;
        state->settings.ownLongitude = 5.0;
        state->lists.ownPosition = OwnPosition{52.0, 5.0};
        return true;
    }
    // The Database menu's choice.
    void chooseSource(int source)
    {
        state->lookup.currentSource = source;
        flow->checkLogin(static_cast<SourceIndex>(source));
    }

    bool pagesDone()
    {
        return QTest::qWaitFor([this] { return flow->pagesLoading() == 0; }, 10000);
    }
    QString dataFile(const QString &name) const { return rig.dataFile(name); }
    QStringList fileLines(int n) const { return readLines(rig.listFile(n)); }
    CallLists &lists() { return state->lists; }
    const CallRecord &record(int n, const QString &call)
    {
        return lists().getRecord(n, lists().findCallsign(n, call).value_or(-1));
    }
    int rowOf(int n, const QString &call) { return lists().findCallsign(n, call).value_or(-1); }

    Rig rig; // the folders
    RecordingPrompter prompter;
    FakeLookupView view;
    QNetworkAccessManager manager;
    StationLookup stations;
    PictureDownload pictures;
    std::unique_ptr<AppState> state;
    std::unique_ptr<Session> session;
    std::unique_ptr<MainController> controller;
    std::unique_ptr<LookupFlowHandlers> flow;
};

} // namespace tarvik::test
