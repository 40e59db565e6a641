// The save-loop driver of the crash-consistency test: writes generation
// after generation of the five lists and the settings file through the
// program's own SaveList and settings writer, until it is killed.
//
// Usage: stress-save-driver FOLDER FIRST-GENERATION
//   Prints "ready" once the first generation is built in memory, then saves
//   lists 1 to 5 and the settings file, generation FIRST, FIRST + 1, ...

#include "SaveGenerations.h"
#include "session/SettingsFile.h"

#include <cstdio>
#include <cstdlib>

using namespace tarvik;

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: stress-save-driver FOLDER FIRST-GENERATION\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    qint64 generation = std::atoll(argv[2]);
    const QString settingsPath = settingsFilePath(folder);
    CallLists lists(folder);
    for (int n = 1; n <= CallLists::kListCount; ++n)
        stress::fillList(lists, n, generation);
    std::printf("ready\n");
    std::fflush(stdout);
    for (bool first = true;; first = false, ++generation) {
        for (int n = 1; n <= CallLists::kListCount; ++n) {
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
