#include "app/AppState.h"
#include "app/AppWiring.h"
#include "app/MainWindow.h"
#include "app/Prompter.h"
#include "platform/DataFolder.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    tarvik::AppState state(tarvik::dataFolder(), tarvik::programFolder(), tarvik::seedDataFolder());
    tarvik::DialogPrompter prompter;
    tarvik::MainWindow window(state, prompter);
    tarvik::AppWiring wiring(state, window);
    if (!window.Startup())
        return 1;
    return app.exec();
}
