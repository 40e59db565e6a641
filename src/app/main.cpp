#include "session/AppState.h"
#include "app/AppWiring.h"
#include "app/MainWindow.h"
#include "app/Prompter.h"
#include "platform/DataFolder.h"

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
    tarvik::DialogPrompter prompter;
    tarvik::MainWindow window(state, prompter);
    tarvik::AppWiring wiring(state, window, prompter);
    if (!window.Startup())
        return 1;
    return app.exec();
}
