#include "app/AppWiring.h"
#include "app/MainWindow.h"
#include "app/Prompter.h"
#include "platform/DataFolder.h"
#include "session/AppState.h"
#include "session/Session.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char **argv)
{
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
    // The session first (lock, data folder, settings, lists); the window
    // shows after, or only tells the operator that another instance runs.
    session.start();
    if (!window.Startup())
        return 1;
    return app.exec();
}
