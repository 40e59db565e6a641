// The save-loop driver of the crash-consistency test: writes generation
// after generation of the five lists and the settings file through the
// program's own SaveList and settings writer, until it is killed; or, with
// "background", commits generation after generation of the five lists to
// the background writer the window uses, which gathers them and writes what
// is newest whenever it is free, while the settings file stays as it is.
//
// Usage: stress-save-driver FOLDER FIRST-GENERATION [background]
//   Prints "ready" once the first generation is built in memory, then saves
//   lists 1 to 5 and the settings file, generation FIRST, FIRST + 1, ...

#include "SaveGenerations.h"
#include "prefs/SettingsFile.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace tarvik;

int main(int argc, char **argv)
{
    const bool background = argc == 4 && std::strcmp(argv[3], "background") == 0;
    if (argc != 3 && !background) {
        std::fprintf(stderr, "usage: stress-save-driver FOLDER FIRST-GENERATION [background]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    qint64 generation = std::atoll(argv[2]);
    const QString settingsPath = settingsFilePath(folder);
    CallLists lists(folder);
    for (int n = 1; n <= kListCount; ++n)
        stress::fillList(lists, n, generation);
    if (background) {
        QCoreApplication app(argc, argv);
        lists.writeInBackground(std::chrono::milliseconds(1));
        QObject context;
        QObject::connect(&lists.events(), &ListEvents::saveFailed, &context,
                         [](int n, const QString &reason) {
                             std::fprintf(stderr, "list %d not saved: %s\n", n, qPrintable(reason));
                             std::exit(1);
                         });
        // Ready only once the writer runs: the kill is meant for the writes,
        // and starting the application and the writer's thread can take
        // longer than the whole kill window on a slow or instrumented build.
        std::printf("ready\n");
        std::fflush(stdout);
        for (bool first = true;; first = false, ++generation) {
            for (int n = 1; n <= kListCount; ++n) {
                if (!first)
                    stress::fillList(lists, n, generation);
                lists.commit(n, CommitOrder::AsIs);
            }
            QCoreApplication::processEvents();
        }
    }
    std::printf("ready\n");
    std::fflush(stdout);
    for (bool first = true;; first = false, ++generation) {
        for (int n = 1; n <= kListCount; ++n) {
            if (!first)
                stress::fillList(lists, n, generation);
            QString error;
            if (!lists.saveList(n, &error)) {
                std::fprintf(stderr, "list %d not saved: %s\n", n, qPrintable(error));
                return 1;
            }
        }
        QString error;
        if (!writeSettingsFile(settingsPath, stress::settingsOf(generation), &error)) {
            std::fprintf(stderr, "settings not saved: %s\n", qPrintable(error));
            return 1;
        }
    }
}
