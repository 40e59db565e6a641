#pragma once

// The callbook pages and pictures the lookup tests serve and compare, made
// from the fake callbooks' fixtures.

#include "FakeCallbookServer.h"
#include "HostsOf.h"
#include "lookup/Fetch.h"
#include "prefs/SettingsStore.h"
#include "records/CallRecord.h"

#include <QByteArray>
#include <QFile>
#include <QMetaType>
#include <QString>
#include <QStringList>

namespace tarvik::test
{

constexpr int kEHam = 0;
constexpr int kQRZ = 1;
constexpr int kCallook = 3;

// A lookup test case's fake callbooks: started once, with every service of
// hosts pointed at them ...
inline bool startFakeCallbooks(FakeCallbookServer &server, ServiceHosts &hosts)
{
    if (!server.start() || !server.loadRoutes())
        return false;
    hosts = hostsOf(server);
    return true;
}

// ... before each test: the settings store empty, the standard answers and
// the request counts at 0; after it, the standard network limits.
inline void resetFakeCallbooks(FakeCallbookServer &server)
{
    openSettingsStore()->clear();
    server.clearBehaviours();
    server.resetCounts();
}
inline void restoreNetworkLimits()
{
    NetworkLimits::setForTests(NetworkLimits{});
}

inline QByteArray fixture(const QString &name)
{
    QFile f(FakeCallbookServer::fixtureDir() + u'/' + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A QRZ page laid out as the fixture DL1TVK, with the station's fields
// replaced. Empty coordinates leave the coordinate rows out.
struct QrzStation {
    QString call;
    QString name = QStringLiteral("Jürgen Hartmann");
    QString add1 = QStringLiteral("Hauptstraße 12");
    QString add2 = QStringLiteral("80331 München");
    QString country = QStringLiteral("Germany");
    QString latitude = QStringLiteral("48.137154");
    QString longitude = QStringLiteral("11.576124");
    QString grid = QStringLiteral("JN58td");
};

inline QByteArray qrzPage(const QrzStation &s)
{
    QString page = QString::fromUtf8(fixture(QStringLiteral("qrz/DL1TVK.html")));
    page.replace(QStringLiteral("DL1TVK"), s.call);
    page.replace(QStringLiteral("Jürgen Hartmann"), s.name);
    page.replace(QStringLiteral("Hauptstraße 12"), s.add1);
    page.replace(QStringLiteral("80331 München"), s.add2);
    page.replace(QStringLiteral("Germany"), s.country);
    page.replace(QStringLiteral("JN58td"), s.grid);
    const QString latRow =
        QStringLiteral(R"(<div class="row"><span class="dh">Latitude</span>)"
                       R"(<span class="di">48.137154 (48° 8' 13.75" N)</span></div>)");
    const QString lonRow =
        QStringLiteral(R"(<div class="row"><span class="dh">Longitude</span>)"
                       R"(<span class="di">11.576124 (11° 34' 34.05" E)</span></div>)");
    Q_ASSERT(page.contains(latRow) && page.contains(lonRow));
    if (s.latitude.isEmpty()) {
        page.remove(latRow);
        page.remove(lonRow);
    } else {
        page.replace(QStringLiteral("48.137154 (48° 8' 13.75\" N)"), s.latitude);
        page.replace(QStringLiteral("11.576124 (11° 34' 34.05\" E)"), s.longitude);
    }
    return page.toUtf8();
}

// An eHam page for another callsign, laid out as the fixture K1TVK.
inline QByteArray eHamPage(const QString &call, const QString &name)
{
    QString page = QString::fromUtf8(fixture(QStringLiteral("eham/K1TVK.html")));
    page.replace(QStringLiteral("K1TVK"), call);
    page.replace(QStringLiteral("Margaret E Holloway"), name);
    return page.toUtf8();
}

// Where the picture host keeps a station's picture.
inline QByteArray picturePathOf(const QString &call)
{
    const QByteArray c = call.toLower().toUtf8();
    return "/" + c.right(1) + "/" + c + "/" + c + ".jpg";
}

inline QStringList fieldsOf(const CallRecord &r)
{
    QStringList f;
    for (int c = 0; c < CallRecord::kFieldCount; ++c)
        f.append(r.field(c));
    return f;
}

} // namespace tarvik::test

Q_DECLARE_METATYPE(tarvik::test::QrzStation)
