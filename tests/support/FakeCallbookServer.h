#pragma once

// FakeCallbookServer: the callbooks, the picture host, the maker's site and
// the map host, all on 127.0.0.1 (or a second loopback address) for tests.
// Each service listens on a port of its own (so "/" of one never collides
// with "/" of another) and answers plain HTTP/1.1 GET requests, one per
// connection ("Connection: close").
//
// Interface:
//   FakeCallbookServer server;            // in-process; or run the program
//   server.start();                       // fake-callbook-server (below)
//   server.loadRoutes();                  // the standard fixtures (fixtures/routes.txt)
//   server.serve(Service::QRZ, "/db/X", body, "text/html; charset=utf-8");
//   server.setBehaviour(Service::QRZ, "/db/X", Behaviour::stall());
//   server.host(Service::QRZ)             // "http://127.0.0.1:PORT"
//   server.writeHosts(settings);          // group "Hosts" pointing here
//   server.requestCount(Service::QRZ, "/db/X")
//
// A request target is matched exactly as the client sent it, query
// included ("/call?callsign=W6TVK"); a target without a route answers 404.
// A behaviour stays set for its target until it is replaced (Behaviour{}
// serves normally again); the target "*" sets it for every target of the
// service that has none of its own. Every request is counted, whatever is
// answered. A target without a route that a data service knows (QRZXML,
// HamQTH, Callook's /CALL/json) is answered by dataServices(), which holds
// the standard accounts and records from the start.
//
// The program fake-callbook-server (built beside the tests, in
// <build>/tests/support/) serves the standard fixtures and prints its ports
// on its first line, "eHam=P QRZ=P QRZCQ=P Callook=P HamCall=P QRZFiles=P
// Maker=P Map=P QRZXML=P HamQTH=P", then runs until terminated. Options:
//   --routes FILE                 another routes file instead of the standard one;
//                                 repeatable, a later file adds to the earlier ones
//                                 (and wins on a target both route)
//   --hosts-file PATH             also write a settings file (INI) whose group
//                                 "Hosts" points every service here
//   --behave SERVICE TARGET WHAT  a behaviour (see Behaviour::fromText), repeatable

#include "FakeDataServices.h"

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpSocket>

#include <array>
#include <optional>

class QSettings;
class QTcpServer;

namespace tarvik::test
{

class FakeCallbookServer : public QObject
{
    Q_OBJECT
public:
    enum class Service {
        EHam,
        QRZ,
        QRZCQ,
        Callook, // its pages, and its JSON data service (/CALL/json)
        HamCall,
        QRZFiles,
        Maker,
        Map,
        QRZXML, // QRZ's XML data service
        HamQTH, // HamQTH's XML data service
        Count
    };
    static constexpr int kServiceCount = static_cast<int>(Service::Count);

    // How a target answers.
    struct Behaviour {
        enum class Kind {
            Serve,        // the route's body (404 without a route)
            Slow,         // the route's body after delayMs
            Stall,        // headers and half the body, then silence (socket kept open)
            Drip,         // headers, then the body one byte every delayMs
            Reset,        // reads the request and resets the connection
            Status,       // status with a short HTML body
            Redirect,     // 302 to location (a path on the same service or an address)
            RedirectLoop, // 302 to the target itself, for ever
            Huge,         // a body of hugeBytes ("A"s); Content-Length unless unannounced
            Empty,        // 200 with an empty body
        };
        Kind kind = Kind::Serve;
        int delayMs = 0;
        int status = 200;
        QByteArray location;
        qint64 hugeBytes = 20 * 1000 * 1000;
        bool announceLength = true;
        QByteArray contentType;         // overrides the route's when not empty
        QList<QByteArray> extraHeaders; // full header lines, e.g. "Set-Cookie: a=b"

        static Behaviour slow(int ms);
        static Behaviour stall();
        static Behaviour drip(int msPerByte);
        static Behaviour reset();
        static Behaviour httpStatus(int code);
        static Behaviour redirect(const QByteArray &location);
        static Behaviour redirectLoop();
        static Behaviour huge(qint64 bytes = 20 * 1000 * 1000, bool announceLength = true);
        static Behaviour empty();
        // "slow:MS", "stall", "drip:MS", "reset", "404", "500", "redirect:LOCATION",
        // "redirect-loop", "huge[:BYTES]", "huge-unannounced[:BYTES]", "empty",
        // "type:CONTENT-TYPE".
        static std::optional<Behaviour> fromText(const QString &text);
    };

    explicit FakeCallbookServer(QObject *parent = nullptr);
    ~FakeCallbookServer() override;

    // Listens on 127.0.0.1 (or another loopback address, such as 127.0.0.2
    // for a second host), one free port per service. False if any failed.
    bool start(const QHostAddress &address = QHostAddress(QHostAddress::LocalHost));

    quint16 port(Service service) const;
    // "http://127.0.0.1:PORT" (the address started on), the form a "Hosts"
    // entry takes.
    QString host(Service service) const;

    void serve(Service service, const QByteArray &target, const QByteArray &body,
               const QByteArray &contentType = QByteArrayLiteral("text/html; charset=utf-8"));
    bool serveFile(Service service, const QByteArray &target, const QString &path,
                   const QByteArray &contentType = QByteArrayLiteral("text/html; charset=utf-8"));
    // The target answers 404 again (or its data service's answer).
    void unserve(Service service, const QByteArray &target);
    void setBehaviour(Service service, const QByteArray &target, const Behaviour &behaviour);
    void clearBehaviours();

    // The standard fixtures: lines "SERVICE TARGET FILE [CONTENT-TYPE]" with
    // FILE relative to the routes file; "#" starts a comment.
    bool loadRoutes(const QString &routesFile = standardRoutesFile());
    static QString fixtureDir();
    static QString standardRoutesFile();

    int requestCount(Service service, const QByteArray &target) const;
    int requestCount(Service service) const;
    void resetCounts();
    // Connections accepted and not yet closed: a client that has ended has
    // had all its requests counted once this is 0 again.
    int openConnections() const;
    // A header of the last request for the target (empty if none came).
    QByteArray lastRequestHeader(Service service, const QByteArray &target,
                                 const QByteArray &name) const;

    // Writes group "Hosts" so that every service address points here
    // (StreetView and Satellite both at the map host).
    void writeHosts(QSettings &store) const;

    FakeDataServices &dataServices() { return m_data; }

    static QString serviceName(Service service);
    static std::optional<Service> serviceFromName(const QString &name);

Q_SIGNALS:
    void requestReceived(Service service, const QByteArray &target);

private:
    struct Route {
        QByteArray body;
        QByteArray contentType;
    };
    struct Seen {
        int count = 0;
        QList<std::pair<QByteArray, QByteArray>> headers;
    };
    struct ServiceState {
        QTcpServer *server = nullptr;
        QHash<QByteArray, Route> routes;
        QHash<QByteArray, Behaviour> behaviours;
        QHash<QByteArray, Seen> seen;
    };

    void accept(Service service);
    void handle(Service service, QTcpSocket *socket, const QByteArray &head);

    std::array<ServiceState, kServiceCount> m_services;
    QHostAddress m_address{QHostAddress::LocalHost};
    QList<QPointer<QTcpSocket>> m_sockets;
    FakeDataServices m_data;
};

} // namespace tarvik::test
