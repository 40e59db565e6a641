#pragma once

// The catalogue of callbook sources: their numbering, the texts that name
// them, the requests that fetch their pages and how a page tells whether the
// operator is logged in.

#include <QString>
#include <QUrl>

#include <array>
#include <optional>

namespace tarvik
{

struct ServiceHosts;

// The one numbering of the sources: the settings file's defaultSource,
// currentSource, and the source a page client asks and the page rules
// read by. The menus list them in sourceMenuOrder.
enum class SourceIndex {
    EHam = 0,
    QRZ = 1,
    QRZCQ = 2,
    Callook = 3,
    HamCall = 4,
    QrzCd = 5, // hidden CD-ROM entries: nothing is looked up behind them
    HamCallCd = 6,
    HamQth = 7, // no page rules: looked up through its data service only
    Count
};

// Login rules: what a page must show for the operator to count as logged in.
enum class LoginRule {
    Contains,    // the page holds loginText
    OwnCallsign, // the page holds the operator's callsign; an empty one always counts
    Never,       // the source has no login
    Account,     // the source's data service logs in with the operator's account
};

struct LookupSource {
    SourceIndex index;
    QString menuText;      // Database menu entry, and sourceName
    QString defaultDbText; // Setup > Default database entry
    bool web;              // a callbook on the web: false for the CD-ROM entries
    bool hidden;           // the CD-ROM entries the operator cannot pick
    QString homePath;      // path (and query) of the home page, empty for none
    QString pagePrefix;    // the callsign page is pagePrefix + callsign
    QString identity;      // SourceIdentity: the site's name, which its home page holds
    LoginRule loginRule;
    QString loginText; // for LoginRule::Contains

    bool looksUp() const { return web; }
};

constexpr int kSourceCount = static_cast<int>(SourceIndex::Count);

// The Database and Default database menus' order: the five page callbooks,
// HamQTH right after HamCall, then the hidden CD-ROM entries.
const std::array<SourceIndex, kSourceCount> &sourceMenuOrder();

// The entry of index 0 to 7, nothing outside.
const LookupSource *sourceAt(int index);
const LookupSource *sourceAt(SourceIndex index);
// The entry when it is a callbook on the web (the five page callbooks and
// HamQTH), nothing otherwise.
const LookupSource *webSourceAt(int index);
const LookupSource *webSourceAt(SourceIndex index);

// The callsign as every request carries it: upper case, "Ø" as "0".
QString requestCallsign(QStringView callsign);

// The service host (scheme, host and port) of a web source.
QString sourceHost(const ServiceHosts &hosts, SourceIndex index);

// Home page address; empty for a source that looks nothing up or has no host.
QUrl homePageUrl(const ServiceHosts &hosts, const LookupSource &source);
// Callsign page address. The callsign is normalised with requestCallsign and
// percent-encoded, so a stray "/", "?" or "#" can never leave the page's path.
QUrl callsignPageUrl(const ServiceHosts &hosts, const LookupSource &source, QStringView callsign);

// Whether a page's text holds the source's identity. The identity names the
// site's domain, so its letter case does not count (eham.net is eHam.net).
bool isPageOfSource(const LookupSource &source, QStringView pageText);

// The logged-in flag of a fetched page's text.
bool isLoggedIn(const LookupSource &source, QStringView pageText, QStringView ownCallsign);

// Index for the command-line names eham, qrz, qrzcq, callook, hamcall, hamqth.
std::optional<SourceIndex> sourceFromName(QStringView name);

} // namespace tarvik
