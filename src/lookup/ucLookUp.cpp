#include "ucLookUp.h"

#include "Fetch.h"
#include "htmltext/HtmlText.h"
#include "LookupSource.h"

#include <QNetworkAccessManager>
#include <QUrl>

#include <algorithm>

namespace tarvik
{

namespace
{

constexpr QChar kSiteTag = u'1';
constexpr QChar kPageTag = u'2';

} // namespace

ucLookUp::ucLookUp(QNetworkAccessManager &manager, ServiceHosts hosts, QObject *parent)
    : QObject(parent), m_manager(manager), m_hosts(std::move(hosts))
{
}

ucLookUp::~ucLookUp()
{
    for (const QPointer<Fetch> &fetch : std::as_const(m_pending)) {
        if (fetch)
            fetch->cancel();
    }
}

void ucLookUp::GetSite()
{
    m_pageText.clear();
    QUrl address;
    QString id;
    if (const LookupSource *source = sourceForDatabase(m_database)) {
        address = homePageUrl(m_hosts, *source);
        id = source->identity;
    }
    startDownload(address, id + kSiteTag);
}

void ucLookUp::GetPage(const QString &callSign)
{
    m_pageText.clear();
    m_lookupCallsign = callSign.left(callSign.size() - 1).toUpper();
    QUrl address;
    const LookupSource *source = sourceForDatabase(m_database);
    if (source && !m_lookupCallsign.isEmpty())
        address = callsignPageUrl(m_hosts, *source, m_lookupCallsign);
    startDownload(address, callSign);
}

QStringList ucLookUp::PendingDownloads() const
{
    QStringList names = m_pending.keys();
    std::sort(names.begin(), names.end());
    return names;
}

void ucLookUp::startDownload(const QUrl &address, const QString &name)
{
    const auto it = m_pending.find(name);
    if (it != m_pending.end()) {
        if (*it)
            (*it)->cancel();
        m_pending.erase(it);
    }
    Fetch *fetch = Fetch::start(m_manager, address, this);
    if (!fetch) {
        if (!name.isEmpty())
            raiseNotFound(name.back(),
                          name.back() == kPageTag ? m_lookupCallsign : name.chopped(1));
        return;
    }
    m_pending.insert(name, fetch);
    connect(fetch, &Fetch::finished, this,
            [this, name](bool ok, const QByteArray &body, const QByteArray &contentType) {
                completed(name, ok, body, contentType);
            });
}

void ucLookUp::raiseNotFound(QChar tag, const QString &id)
{
    if (tag == kSiteTag)
        Q_EMIT SiteNotFound(id);
    else if (tag == kPageTag)
        Q_EMIT PageNotFound(id);
}

void ucLookUp::completed(const QString &name, bool ok, const QByteArray &body,
                         const QByteArray &contentType)
{
    // Off the pending set before the host hears of it, so a handler that
    // asks again under the same name starts a fresh download.
    m_pending.remove(name);
    const QChar tag = name.back();
    const QString id = name.chopped(1);
    if (!ok) {
        raiseNotFound(tag, id);
        return;
    }
    m_pageBuffer = body;
    if (tag != kSiteTag && tag != kPageTag)
        return;
    m_pageText = HTMLDecode(m_pageBuffer, contentType);
    if (!m_pageText.contains(id)) {
        raiseNotFound(tag, id);
        return;
    }
    const LookupSource *source = sourceForDatabase(m_database);
    const bool loggedIn = source && isLoggedIn(*source, m_pageText, m_ownCallsign);
    if (tag == kSiteTag)
        Q_EMIT GotSite(id, loggedIn);
    else
        Q_EMIT GotPage(id, loggedIn);
}

// The field reads are those of PageTextReader over this control's page
// text, continuing from and moving ParseCursor.
template <typename Read> auto ucLookUp::readField(Read read)
{
    PageTextReader reader(m_database, m_pageText, m_hosts.qrzcqMarker, m_parseCursor);
    auto value = read(reader);
    m_parseCursor = reader.cursor();
    return value;
}

QString ucLookUp::cName(const QString &callsign)
{
    PageEvent event = PageEvent::None;
    const QString name = readField([&](PageTextReader &r) {
        QString n = r.cName(callsign);
        event = r.event();
        return n;
    });
    if (event == PageEvent::CallNotFound)
        Q_EMIT CallNotFound(callsign);
    else if (event == PageEvent::LoginRequired)
        Q_EMIT LoginRequired(callsign);
    return name;
}

QString ucLookUp::Add1()
{
    return readField([](PageTextReader &r) { return r.Add1(); });
}
QString ucLookUp::Add2()
{
    return readField([](PageTextReader &r) { return r.Add2(); });
}
QString ucLookUp::Ctry()
{
    return readField([](PageTextReader &r) { return r.Ctry(); });
}
double ucLookUp::Latitude()
{
    return readField([](PageTextReader &r) { return r.Latitude(); });
}
double ucLookUp::Longitude()
{
    return readField([](PageTextReader &r) { return r.Longitude(); });
}
QString ucLookUp::Grid()
{
    return readField([](PageTextReader &r) { return r.Grid(); });
}

} // namespace tarvik
