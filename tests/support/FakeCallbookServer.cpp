/*
 * Stands in for a set of web services on local ports, answering requests from tables of routes
 * and, on demand, with slow, broken or endless replies. start() gives each service a QTcpServer of
 * its own; accept() collects a request's head, and handle() records it, picks the behaviour and
 * content for its target and writes the reply. Routes, behaviours and request counts are kept per
 * service in m_services, indexed by the Service value, so they can be filled before start() and
 * changed between requests. Replies run on signals and single-shot timers, so the event loop of
 * the owning thread must keep turning.
 */
#include "FakeCallbookServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <iterator>
#ifdef Q_OS_WIN
#include <winsock2.h>
using SocketHandle = SOCKET;
#else
#include <sys/socket.h>
using SocketHandle = int;
#endif

namespace tarvik::test
{

using Behaviour = FakeCallbookServer::Behaviour;

namespace
{

// Applies only while the blank line that ends the head has not come: a head that is complete when
// it is read passes whatever its size.
constexpr qsizetype kMaxRequestHead = 64 * 1024;

// The order must follow the values of Service: serviceName() indexes by the value and
// serviceFromName() casts the index back. The assertion below checks the number of names, not
// their order.
const char *const kServiceNames[] = {"eHam",     "QRZ",   "QRZCQ", "Callook", "HamCall",
                                     "QRZFiles", "Maker", "Map",   "QRZXML",  "HamQTH"};
static_assert(std::size(kServiceNames) == FakeCallbookServer::kServiceCount);

// The services whose replies can be computed by m_data. For the others handle() has nothing but
// the routes to go by.
std::optional<FakeDataServices::Kind> dataServiceOf(FakeCallbookServer::Service service)
{
    using Service = FakeCallbookServer::Service;
    switch (service) {
    case Service::QRZXML:
        return FakeDataServices::Kind::QrzXml;
    case Service::HamQTH:
        return FakeDataServices::Kind::HamQth;
    case Service::Callook:
        return FakeDataServices::Kind::Callook;
    default:
        return std::nullopt;
    }
}

// Codes without a phrase here still give a well-formed status line, such as "HTTP/1.1 503 Status";
// clients go by the number.
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

// A negative length leaves Content-Length out, so the client finds the end of the body only by the
// close of the connection. The extra lines must come without a line end, since one is added to
// each.
QByteArray responseHead(int status, const QByteArray &contentType, qint64 length,
                        const QList<QByteArray> &extra = {})
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) +
                      "\r\nConnection: close\r\n";
    if (!contentType.isEmpty())
        head += "Content-Type: " + contentType + "\r\n";
    if (length >= 0)
        head += "Content-Length: " + QByteArray::number(length) + "\r\n";
    for (const QByteArray &line : extra)
        head += line + "\r\n";
    return head + "\r\n";
}

void closeAfterWriting(QTcpSocket *socket)
{
    // Qt first sends what is still waiting in the write buffer and closes then, so this may
    // directly follow a write(). abort() here would cut the reply short.
    socket->disconnectFromHost();
}

// Closing with a zero linger time sends a reset instead of an orderly close.
void resetConnection(QTcpSocket *socket)
{
    // The descriptor is -1 once the socket is closed; there is no option to set then, but the
    // object still has to be disposed of below.
    const qintptr fd = socket->socketDescriptor();
    if (fd >= 0) {
        // Lingering switched on, with a time of 0 seconds.
        struct linger lg {
            1, 0
        };
        ::setsockopt(static_cast<SocketHandle>(fd), SOL_SOCKET, SO_LINGER,
                     reinterpret_cast<const char *>(&lg), sizeof lg);
    }
    // Closes at once and drops unsent data; disconnectFromHost() would wait for that data first.
    socket->abort();
    socket->deleteLater();
}

// Sends one byte and schedules itself for the rest. The first byte leaves at once and the close
// takes a turn of its own: three bytes at 100 ms go out at about 0, 100 and 200 ms, and the
// connection closes at 300. The socket is also the timer's context, so its deletion cancels the
// next turn.
void drip(QPointer<QTcpSocket> socket, QByteArray rest, int ms)
{
    if (!socket || socket->state() != QAbstractSocket::ConnectedState)
        return;
    if (rest.isEmpty()) {
        closeAfterWriting(socket);
        return;
    }
    socket->write(rest.left(1));
    rest.remove(0, 1);
    QTimer::singleShot(ms, socket, [socket, rest, ms] { drip(socket, rest, ms); });
}

} // namespace

// The whole reply is held back by this time and then sent in one go.
Behaviour Behaviour::slow(int ms)
{
    Behaviour b;
    b.kind = Kind::Slow;
    b.delayMs = ms;
    return b;
}

Behaviour Behaviour::stall()
{
    Behaviour b;
    b.kind = Kind::Stall;
    return b;
}

Behaviour Behaviour::drip(int msPerByte)
{
    Behaviour b;
    b.kind = Kind::Drip;
    b.delayMs = msPerByte;
    return b;
}

Behaviour Behaviour::reset()
{
    Behaviour b;
    b.kind = Kind::Reset;
    return b;
}

Behaviour Behaviour::httpStatus(int code)
{
    Behaviour b;
    b.kind = Kind::Status;
    b.status = code;
    return b;
}

// The location goes into the header as given, with no encoding or check.
Behaviour Behaviour::redirect(const QByteArray &location)
{
    Behaviour b;
    b.kind = Kind::Redirect;
    b.location = location;
    return b;
}

// Needs no location: handle() sends the client back to the target it has just asked for.
Behaviour Behaviour::redirectLoop()
{
    Behaviour b;
    b.kind = Kind::RedirectLoop;
    return b;
}

Behaviour Behaviour::huge(qint64 bytes, bool announceLength)
{
    Behaviour b;
    b.kind = Kind::Huge;
    b.hugeBytes = bytes;
    b.announceLength = announceLength;
    return b;
}

Behaviour Behaviour::empty()
{
    Behaviour b;
    b.kind = Kind::Empty;
    return b;
}

// Reads "word" or "word:argument". The argument is all that follows the first colon, so
// "redirect:/a:b" redirects to "/a:b". An unknown word gives nullopt.
std::optional<Behaviour> Behaviour::fromText(const QString &text)
{
    const QString word = text.section(u':', 0, 0);
    const QString arg = text.section(u':', 1);
    if (word == QLatin1String("serve"))
        return Behaviour{};
    // With no number, or one that can't be read, toInt() gives 0 and the reply goes out on the
    // next turn of the event loop.
    if (word == QLatin1String("slow"))
        return slow(arg.toInt());
    if (word == QLatin1String("stall"))
        return stall();
    if (word == QLatin1String("drip"))
        return drip(arg.isEmpty() ? 100 : arg.toInt());
    if (word == QLatin1String("reset"))
        return reset();
    if (word == QLatin1String("redirect"))
        return redirect(arg.toUtf8());
    if (word == QLatin1String("redirect-loop"))
        return redirectLoop();
    // Shared by both huge forms: "huge" means 20,000,000 bytes, "huge:5000" means 5000.
    const qint64 hugeBytes = arg.isEmpty() ? 20 * 1000 * 1000 : arg.toLongLong();
    if (word == QLatin1String("huge"))
        return huge(hugeBytes);
    if (word == QLatin1String("huge-unannounced"))
        return huge(hugeBytes, false);
    if (word == QLatin1String("empty"))
        return empty();
    // Serves as usual, with the argument in place of the route's content type.
    if (word == QLatin1String("type")) {
        Behaviour b;
        b.contentType = arg.toUtf8();
        return b;
    }
    // A bare number from 100 to 599 is a status: "404" is taken, "99" and "600" fall through to
    // nullopt.
    bool ok = false;
    const int code = word.toInt(&ok);
    if (ok && code >= 100 && code <= 599)
        return httpStatus(code);
    return std::nullopt;
}

FakeCallbookServer::FakeCallbookServer(QObject *parent) : QObject(parent)
{
    m_data.loadStandard();
}

FakeCallbookServer::~FakeCallbookServer() = default;

// May be called again: servers that exist are kept, and those already listening keep their ports.
// On a failure the servers started before it go on listening.
bool FakeCallbookServer::start(const QHostAddress &address)
{
    m_address = address;
    for (int i = 0; i < kServiceCount; ++i) {
        ServiceState &s = m_services[i];
        if (!s.server) {
            s.server = new QTcpServer(this);
            connect(s.server, &QTcpServer::newConnection, this,
                    [this, i] { accept(static_cast<Service>(i)); });
        }
        // Port 0 lets the system choose a free port, so test programs running side by side don't
        // collide. The numbers are known only afterwards, through port().
        if (!s.server->isListening() && !s.server->listen(m_address, 0))
            return false;
    }
    return true;
}

quint16 FakeCallbookServer::port(Service service) const
{
    const ServiceState &s = m_services[static_cast<int>(service)];
    return s.server ? s.server->serverPort() : 0;
}

// Call it after start(): before that the port in the text is 0.
QString FakeCallbookServer::host(Service service) const
{
    return QStringLiteral("http://%1:%2").arg(m_address.toString()).arg(port(service));
}

// Replaces an earlier route for the same target. The target is matched byte for byte with the one
// in the request line, query included.
void FakeCallbookServer::serve(Service service, const QByteArray &target, const QByteArray &body,
                               const QByteArray &contentType)
{
    m_services[static_cast<int>(service)].routes.insert(target, Route{body, contentType});
}

void FakeCallbookServer::unserve(Service service, const QByteArray &target)
{
    m_services[static_cast<int>(service)].routes.remove(target);
}

// The file is read now, so later changes on disk are not served. If it can't be opened, an
// existing route for the target stays.
bool FakeCallbookServer::serveFile(Service service, const QByteArray &target, const QString &path,
                                   const QByteArray &contentType)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    serve(service, target, file.readAll(), contentType);
    return true;
}

// The target "*" covers all targets of the service that have no behaviour of their own.
void FakeCallbookServer::setBehaviour(Service service, const QByteArray &target,
                                      const Behaviour &behaviour)
{
    m_services[static_cast<int>(service)].behaviours.insert(target, behaviour);
}

// Routes and counts stay, and a reply already under way, such as a drip, runs to its end.
void FakeCallbookServer::clearBehaviours()
{
    for (ServiceState &s : m_services)
        s.behaviours.clear();
}

QString FakeCallbookServer::fixtureDir()
{
    return QStringLiteral(TARVIK_FAKE_SERVER_FIXTURES);
}

QString FakeCallbookServer::standardRoutesFile()
{
    return fixtureDir() + QStringLiteral("/routes.txt");
}

// Each line holds a service, a target, a file and an optional content type, parted by spaces; the
// type may contain spaces itself, as in "text/html; charset=utf-8". Files are looked up from the
// folder of the routes file. A bad line makes the result false but doesn't stop the lines after it
// from loading.
bool FakeCallbookServer::loadRoutes(const QString &routesFile)
{
    QFile file(routesFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QDir base = QFileInfo(routesFile).absoluteDir();
    bool ok = true;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        const std::optional<Service> service =
            words.size() >= 3 ? serviceFromName(words[0]) : std::nullopt;
        if (!service) {
            ok = false;
            continue;
        }
        const QByteArray type =
            words.size() >= 4 ? words.mid(3).join(u' ').toUtf8() : QByteArrayLiteral("text/html");
        // serveFile() stands before "&& ok" so that it still runs after an earlier line has
        // failed.
        ok = serveFile(*service, words[1].toUtf8(), base.filePath(words[2]), type) && ok;
    }
    return ok;
}

int FakeCallbookServer::requestCount(Service service, const QByteArray &target) const
{
    return m_services[static_cast<int>(service)].seen.value(target).count;
}

// Includes requests answered with 404 or a fault, since handle() counts before it looks for
// content.
int FakeCallbookServer::requestCount(Service service) const
{
    int n = 0;
    for (const Seen &seen : m_services[static_cast<int>(service)].seen)
        n += seen.count;
    return n;
}

// Drops the remembered request headers too, as they are kept with the counts.
void FakeCallbookServer::resetCounts()
{
    for (ServiceState &s : m_services)
        s.seen.clear();
}

// Looks at the latest request for the target. An empty result can mean no request, no such header
// or an empty value.
QByteArray FakeCallbookServer::lastRequestHeader(Service service, const QByteArray &target,
                                                 const QByteArray &name) const
{
    const Seen seen = m_services[static_cast<int>(service)].seen.value(target);
    for (const auto &[key, value] : seen.headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

// Needs a started server, or the stored addresses carry port 0. Both map settings lead to the one
// Map service.
void FakeCallbookServer::writeHosts(QSettings &store) const
{
    store.beginGroup(QStringLiteral("Hosts"));
    store.setValue(QStringLiteral("eHam"), host(Service::EHam));
    store.setValue(QStringLiteral("QRZ"), host(Service::QRZ));
    store.setValue(QStringLiteral("QRZCQ"), host(Service::QRZCQ));
    store.setValue(QStringLiteral("Callook"), host(Service::Callook));
    store.setValue(QStringLiteral("HamCall"), host(Service::HamCall));
    store.setValue(QStringLiteral("QRZXML"), host(Service::QRZXML));
    store.setValue(QStringLiteral("HamQTH"), host(Service::HamQTH));
    store.setValue(QStringLiteral("QRZFiles"), host(Service::QRZFiles));
    store.setValue(QStringLiteral("StreetView"), host(Service::Map));
    store.setValue(QStringLiteral("Satellite"), host(Service::Map));
    store.setValue(QStringLiteral("Maker"), host(Service::Maker));
    store.setValue(QStringLiteral("QRZCQMarker"), QStringLiteral("QRZCQ.com"));
    store.endGroup();
    // Writes the values out now, so that another QSettings object or process can read them.
    store.sync();
}

QString FakeCallbookServer::serviceName(Service service)
{
    return QLatin1String(kServiceNames[static_cast<int>(service)]);
}

std::optional<FakeCallbookServer::Service> FakeCallbookServer::serviceFromName(const QString &name)
{
    for (int i = 0; i < kServiceCount; ++i) {
        if (name.compare(QLatin1String(kServiceNames[i]), Qt::CaseInsensitive) == 0)
            return static_cast<Service>(i);
    }
    return std::nullopt;
}

int FakeCallbookServer::openConnections() const
{
    int open = 0;
    // The pointers turn null when their sockets are deleted. A socket still sending its last data
    // before closing counts as open.
    for (const QPointer<QTcpSocket> &socket : m_sockets)
        open += socket && socket->state() != QAbstractSocket::UnconnectedState;
    return open;
}

void FakeCallbookServer::accept(Service service)
{
    QTcpServer *server = m_services[static_cast<int>(service)].server;
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QTcpSocket *socket = server->nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        m_sockets.removeAll(nullptr);
        m_sockets.append(socket);
        // Outlives this call because a head may arrive in several pieces; it is freed together
        // with the socket.
        auto *buffer = new QByteArray;
        connect(socket, &QObject::destroyed, [buffer] { delete buffer; });
        connect(socket, &QTcpSocket::readyRead, this, [this, service, socket, buffer] {
            *buffer += socket->readAll();
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0) {
                if (buffer->size() > kMaxRequestHead)
                    socket->abort();
                return;
            }
            // Whatever follows the blank line, such as a request body, is dropped.
            const QByteArray head = buffer->left(end);
            buffer->clear();
            // One request per connection: ignore whatever else arrives.
            disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
            handle(service, socket, head);
        });
    }
}

void FakeCallbookServer::handle(Service service, QTcpSocket *socket, const QByteArray &head)
{
    ServiceState &state = m_services[static_cast<int>(service)];
    const QList<QByteArray> lines = head.split('\n');
    // "GET /a HTTP/1.1" gives the target "/a". A line without a second word gives an empty target,
    // which value() allows where an index would fail.
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    const QByteArray target = requestLine.value(1);

    Seen &seen = state.seen[target];
    ++seen.count;
    seen.headers.clear();
    // Starts at 1 to pass over the request line. Splitting at '\n' leaves a '\r' on each line,
    // which trimmed() takes off.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        // The first colon parts name from value, so "Host: a:80" keeps "a:80" whole.
        if (colon > 0)
            seen.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    // Comes after the recording and before the behaviour and route are read: a directly connected
    // slot sees this request counted and can still change how it is answered.
    Q_EMIT requestReceived(service, target);

    // The target's own behaviour wins over "*"; with neither, a default Behaviour is used.
    const Behaviour behaviour = state.behaviours.value(target, state.behaviours.value("*"));
    const auto route = state.routes.constFind(target);
    bool routed = route != state.routes.cend();
    QByteArray body = routed ? route->body : QByteArray();
    QByteArray type = routed ? route->contentType : QByteArrayLiteral("text/html");
    // A route set by a test takes precedence over the computed answer.
    if (const auto data = dataServiceOf(service); data && !routed) {
        if (const auto answer = m_data.answer(*data, target, host(Service::QRZFiles))) {
            routed = true;
            body = answer->first;
            type = answer->second;
        }
    }
    if (!behaviour.contentType.isEmpty())
        type = behaviour.contentType;
    const QList<QByteArray> &extra = behaviour.extraHeaders;

    QPointer<QTcpSocket> guarded(socket);
    // Holds copies, because with Slow it runs after handle() has returned and its locals are gone.
    auto answer = [guarded, body, type, extra, routed] {
        if (!guarded)
            return;
        if (!routed) {
            const QByteArray page = "<html><body><h1>Not Found</h1></body></html>";
            guarded->write(responseHead(404, "text/html", page.size(), extra) + page);
        } else {
            guarded->write(responseHead(200, type, body.size(), extra) + body);
        }
        closeAfterWriting(guarded);
    };

    using Kind = Behaviour::Kind;
    // Only Serve and Slow turn an unknown target into a 404; the other kinds reply in their own
    // way whether or not there is content.
    switch (behaviour.kind) {
    case Kind::Serve:
        answer();
        break;
    case Kind::Slow:
        QTimer::singleShot(behaviour.delayMs, socket, answer);
        break;
    case Kind::Stall:
        // Announces two bytes more than the body has, sends half and leaves the connection open: a
        // body of 100 bytes is announced as 102 and 50 are sent. The extra two keep the client
        // waiting even when the body is empty.
        socket->write(responseHead(200, type, body.size() + 2, extra) + body.left(body.size() / 2));
        break;
    case Kind::Drip:
        socket->write(responseHead(200, type, body.size(), extra));
        drip(guarded, body, behaviour.delayMs);
        break;
    case Kind::Reset:
#ifdef Q_OS_WIN
        // Wine's sockets now and then never tell a client of a reset that
        // comes the moment its request is read; a moment later they do.
        QTimer::singleShot(50, socket, [guarded] {
            if (guarded)
                resetConnection(guarded);
        });
#else
        // Nothing has been written by now, so the client loses the connection without even a
        // status line.
        resetConnection(socket);
#endif
        break;
    case Kind::Status: {
        const QByteArray page = "<html><body><h1>Status " + QByteArray::number(behaviour.status) +
                                "</h1></body></html>";
        socket->write(responseHead(behaviour.status, "text/html", page.size(), extra) + page);
        closeAfterWriting(socket);
        break;
    }
    case Kind::Redirect:
    case Kind::RedirectLoop: {
        // For the loop, each redirect followed is a new connection and a new count for the same
        // target.
        const QByteArray location = behaviour.kind == Kind::Redirect ? behaviour.location : target;
        QList<QByteArray> headers = extra;
        headers.append("Location: " + location);
        socket->write(responseHead(302, "text/html", 0, headers));
        closeAfterWriting(socket);
        break;
    }
    case Kind::Huge: {
        const QByteArray hugeBody(behaviour.hugeBytes, 'A');
        // Without the announced length, the client can learn the size only by counting what
        // arrives.
        socket->write(responseHead(200, "text/html",
                                   behaviour.announceLength ? behaviour.hugeBytes : -1, extra) +
                      hugeBody);
        closeAfterWriting(socket);
        break;
    }
    case Kind::Empty:
        // A 200 with a length of 0 is a complete reply, unlike the cut-off one of Stall.
        socket->write(responseHead(200, type, 0, extra));
        closeAfterWriting(socket);
        break;
    }
}

} // namespace tarvik::test
