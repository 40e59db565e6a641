// fake-callbook-server: the fake services as a program of their own, for
// end-to-end tests of the real binaries (see FakeCallbookServer.h).

#include "FakeCallbookServer.h"

#include <QCoreApplication>
#include <QSettings>

#include <cstdio>

using tarvik::test::FakeCallbookServer;

// Turns the command line into a running fake server: arguments are gathered first, then the server
// starts listening, and only then are routes loaded, behaviours set, the hosts file written and
// the ports printed. The hosts file and the port line must come after start(), since the ports are
// not known before it. Because the port line is printed last, a script that waits for it finds
// everything else in place. A bad command line exits with 2, a failure to listen, load routes or
// write the hosts file with 1.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    FakeCallbookServer server;
    QStringList routes;
    QString hostsFile;
    struct Pending {
        FakeCallbookServer::Service service;
        QByteArray target;
        FakeCallbookServer::Behaviour behaviour;
    };
    QList<Pending> behaviours;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        // The bound makes an option without its value fall through to the usage message: a final
        // "--routes" fails here, and --behave at index 1 needs at least 5 arguments in all.
        if (a == QLatin1String("--routes") && i + 1 < args.size()) {
            routes.append(args[++i]);
        } else if (a == QLatin1String("--hosts-file") && i + 1 < args.size()) {
            hostsFile = args[++i];
        } else if (a == QLatin1String("--behave") && i + 3 < args.size()) {
            const auto service = FakeCallbookServer::serviceFromName(args[i + 1]);
            const auto behaviour = FakeCallbookServer::Behaviour::fromText(args[i + 3]);
            if (!service || !behaviour) {
                std::fprintf(stderr, "fake-callbook-server: bad --behave %s %s\n",
                             qPrintable(args[i + 1]), qPrintable(args[i + 3]));
                return 2;
            }
            behaviours.append({*service, args[i + 2].toUtf8(), *behaviour});
            // Skips the three values; the loop's own ++i then moves past "--behave" itself.
            i += 3;
        } else {
            std::fprintf(stderr,
                         "usage: fake-callbook-server [--routes FILE]... [--hosts-file PATH]"
                         " [--behave SERVICE TARGET WHAT]...\n");
            return 2;
        }
    }
    if (!server.start()) {
        std::fprintf(stderr, "fake-callbook-server: cannot listen on 127.0.0.1\n");
        return 1;
    }
    if (routes.isEmpty())
        routes.append(FakeCallbookServer::standardRoutesFile());
    for (const QString &file : routes) {
        if (!server.loadRoutes(file)) {
            std::fprintf(stderr, "fake-callbook-server: cannot read every route of %s\n",
                         qPrintable(file));
            return 1;
        }
    }
    for (const Pending &p : behaviours)
        server.setBehaviour(p.service, p.target, p.behaviour);
    if (!hostsFile.isEmpty()) {
        // QSettings writes pending changes when destroyed, so this scope ends before the port line
        // is printed.
        QSettings store(hostsFile, QSettings::IniFormat);
        server.writeHosts(store);
        if (store.status() != QSettings::NoError) {
            std::fprintf(stderr, "fake-callbook-server: cannot write %s\n", qPrintable(hostsFile));
            return 1;
        }
    }
    QStringList ports;
    for (int i = 0; i < FakeCallbookServer::kServiceCount; ++i) {
        const auto s = static_cast<FakeCallbookServer::Service>(i);
        ports
            << QStringLiteral("%1=%2").arg(FakeCallbookServer::serviceName(s)).arg(server.port(s));
    }
    std::printf("%s\n", qPrintable(ports.join(u' ')));
    // Stdout into a pipe is block buffered and exec() does not return, so without the flush a
    // reader would wait for the port line in vain.
    std::fflush(stdout);
    return app.exec();
}
