#include "app/AppWiring.h"
#include "app/CommandLine.h"
#include "app/mainwindow/MainWindow.h"
#include "app/widgets/Prompter.h"
#include "platform/DataFolder.h"
#include "platform/EndSignals.h"
#include "platform/FileSizeSignal.h"
#include "session/AppState.h"
#include "session/Session.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QSessionManager>

int main(int argc, char **argv)
{
    tarvik::ignoreFileSizeSignal();
    {
        // --help and --version answer without a display: a plain
        // application reads the arguments and is gone before the window's.
        QCoreApplication arguments(argc, argv);
        if (const std::optional<int> status = tarvik::answerCommandLine(arguments.arguments()))
            return *status;
    }
    QApplication app(argc, argv);
    app.setWindowIcon(
        QIcon::fromTheme(QStringLiteral("tarvik"),
                         QIcon(tarvik::seedDataFolder() +
                               QStringLiteral("/../icons/hicolor/128x128/apps/tarvik.png"))));
    tarvik::AppState state(tarvik::dataFolder(), tarvik::programFolder(), tarvik::seedDataFolder());
    tarvik::Session session(state);
    tarvik::DialogPrompter prompter;
    tarvik::MainWindow window(state, session, prompter);
    tarvik::AppWiring wiring(state, window, prompter);

    // Every end that is not a click on Close ends as that click does: the
    // window closes (marks cleared, settings and lists written) and the
    // program quits, also from inside a dialog's own event loop.
    const auto endAsClosing = [&window] {
        window.close();
        QCoreApplication::quit();
    };
    tarvik::EndSignals endSignals;
    QObject::connect(&endSignals, &tarvik::EndSignals::endRequested, &window, endAsClosing);
#if QT_CONFIG(sessionmanager)
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window, endAsClosing);
#endif
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &window, &tarvik::MainWindow::shutdown);

    // The session first (lock, data folder, settings, lists); the window
    // shows after, or only tells the operator why this instance cannot run.
    session.start();
    if (!window.start())
        return 1;
    wiring.started();
    // A change to a long list must not hold up the window while its file is
    // written; shutdown writes what is still on its way.
    state.lists.writeInBackground();
    // The lists not shown are sorted on workers, so choosing one later
    // costs no sort on the window's thread.
    state.lists.sortInBackground();
    return app.exec();
}
