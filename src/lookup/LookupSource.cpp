/*
 * Holds the fixed table of callbook sources and answers questions about them: which entry a number
 * or name means, what address a page has, and whether a page's text shows the site and a login.
 * The other functions work from a table entry, found through sourceAt or webSourceAt, and take the
 * host separately from ServiceHosts. Addresses are built in one place, which returns an empty QUrl
 * when a host or path is missing. The tables are static and never change after their first use.
 */
#include "LookupSource.h"

#include "ServiceHosts.h"
#include "platform/SlashedZero.h"
#include "platform/TextPos.h"

#include <array>

namespace tarvik
{

namespace
{

// The rows must stand in the order of SourceIndex, because sourceAt picks a row by position and
// does not look at its index field. The array's size comes from SourceIndex::Count: a row too many
// does not compile, but a missing one leaves an empty entry at the end.
const std::array<LookupSource, kSourceCount> &catalogue()
{
    static const std::array<LookupSource, kSourceCount> sources{{
        {SourceIndex::EHam, QStringLiteral("eHam"), QStringLiteral("eHam"), true, false,
         QStringLiteral("/"), QStringLiteral("/callbook/"), QStringLiteral("eHam.net"),
         LoginRule::Contains, QStringLiteral("Log Out")},
        {SourceIndex::QRZ,
         QStringLiteral("QRZ"),
         QStringLiteral("QRZ"),
         true,
         false,
         QStringLiteral("/"),
         QStringLiteral("/db/"),
         QStringLiteral("QRZ"),
         LoginRule::OwnCallsign,
         {}},
        {SourceIndex::QRZCQ, QStringLiteral("QRZCQ"), QStringLiteral("QRZCQ"), true, false,
         QStringLiteral("/"), QStringLiteral("/call/"), QStringLiteral("QRZCQ"),
         LoginRule::Contains, QStringLiteral("logout")},
        {SourceIndex::Callook,
         QStringLiteral("CALLOOK"),
         QStringLiteral("Callook"),
         true,
         false,
         QStringLiteral("/"),
         QStringLiteral("/"),
         QStringLiteral("callook"),
         LoginRule::Never,
         {}},
        {SourceIndex::HamCall, QStringLiteral("HamCall"), QStringLiteral("HamCall"), true, false,
         QStringLiteral("/call"), QStringLiteral("/call?callsign="), QStringLiteral("HamCall"),
         LoginRule::Contains, QStringLiteral("Log Out")},
        {SourceIndex::QrzCd,
         QStringLiteral("QRZ CD"),
         QStringLiteral("QRZ CD"),
         false,
         true,
         {},
         {},
         {},
         LoginRule::Never,
         {}},
        {SourceIndex::HamCallCd,
         QStringLiteral("HamCall CD"),
         QStringLiteral("HamCall CD"),
         false,
         true,
         {},
         {},
         {},
         LoginRule::Never,
         {}},
        {SourceIndex::HamQth,
         QStringLiteral("HamQTH"),
         QStringLiteral("HamQTH"),
         true,
         false,
         {},
         {},
         QStringLiteral("HamQTH"),
         LoginRule::Account,
         {}},
    }};
    return sources;
}

QUrl addressOf(const QString &host, const QString &pathAndQuery)
{
    if (host.isEmpty() || pathAndQuery.isEmpty())
        return {};
    // A host setting without a scheme, such as "localhost", would parse as a relative path with no
    // host. The test below turns that into an empty address too.
    QUrl url(host + pathAndQuery, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return {};
    return url;
}

} // namespace

// A position in this list is not a source number: HamQTH stands at position 5 but is number 7. A
// menu row has to be translated through the list before it is stored or passed to sourceAt.
const std::array<SourceIndex, kSourceCount> &sourceMenuOrder()
{
    static const std::array<SourceIndex, kSourceCount> order{
        SourceIndex::EHam,    SourceIndex::QRZ,    SourceIndex::QRZCQ, SourceIndex::Callook,
        SourceIndex::HamCall, SourceIndex::HamQth, SourceIndex::QrzCd, SourceIndex::HamCallCd};
    return order;
}

const LookupSource *sourceAt(int index)
{
    // A number such as -1 or 8 gives nullptr, so callers must test the result. A pointer that is
    // returned stays valid, as it points into the static table.
    if (index < 0 || index >= kSourceCount)
        return nullptr;
    return &catalogue()[static_cast<size_t>(index)];
}

const LookupSource *sourceAt(SourceIndex index)
{
    // SourceIndex::Count falls outside the range and gives nullptr.
    return sourceAt(static_cast<int>(index));
}

const LookupSource *webSourceAt(int index)
{
    const LookupSource *source = sourceAt(index);
    // Numbers 5 and 6, the CD-ROM entries, give nullptr here although sourceAt finds them.
    return source && source->looksUp() ? source : nullptr;
}

const LookupSource *webSourceAt(SourceIndex index)
{
    return webSourceAt(static_cast<int>(index));
}

// Nothing is cut: slashes, spaces and designators stay, and callsignPageUrl encodes them.
QString requestCallsign(QStringView callsign)
{
    return slashedZeroAsDigit(callsign.toString().toUpper());
}

QString sourceHost(const ServiceHosts &hosts, SourceIndex index)
{
    switch (index) {
    case SourceIndex::EHam:
        return hosts.eHam;
    case SourceIndex::QRZ:
        return hosts.qrz;
    case SourceIndex::QRZCQ:
        return hosts.qrzcq;
    case SourceIndex::Callook:
        return hosts.callook;
    case SourceIndex::HamCall:
        return hosts.hamCall;
    case SourceIndex::HamQth:
        return hosts.hamQth;
    // The CD-ROM entries end here. A new web source needs its own case above, or its host stays
    // empty and so do its addresses.
    default:
        return {};
    }
}

QUrl homePageUrl(const ServiceHosts &hosts, const LookupSource &source)
{
    if (!source.looksUp())
        return {};
    // HamQTH passes the test above but has no home path, so addressOf returns an empty address for
    // it.
    return addressOf(sourceHost(hosts, source.index), source.homePath);
}

QUrl callsignPageUrl(const ServiceHosts &hosts, const LookupSource &source, QStringView callsign)
{
    // HamQTH has no pages to read.
    if (!source.looksUp() || source.pagePrefix.isEmpty())
        return {};
    // The slash of a compound call is encoded as well: K1TVK/P on QRZ becomes "/db/K1TVK%2FP". The
    // encoded form is plain ASCII, which makes the Latin-1 conversion below lossless.
    const QByteArray encoded = QUrl::toPercentEncoding(requestCallsign(callsign));
    return addressOf(sourceHost(hosts, source.index),
                     source.pagePrefix + QString::fromLatin1(encoded));
}

bool isPageOfSource(const LookupSource &source, QStringView pageText)
{
    return containsNoCase(pageText, source.identity);
}

bool isLoggedIn(const LookupSource &source, QStringView pageText, QStringView ownCallsign)
{
    switch (source.loginRule) {
    case LoginRule::Contains:
        // Letter case counts here, unlike in isPageOfSource: "LOG OUT" does not match "Log Out".
        return pageText.contains(source.loginText);
    case LoginRule::OwnCallsign:
        // Also an exact match, so the operator's callsign must be spelled as the page writes it.
        return ownCallsign.isEmpty() || pageText.contains(ownCallsign);
    case LoginRule::Never:
    case LoginRule::Account:
        return false;
    }
    // Reached only by a value outside the enum.
    return false;
}

std::optional<SourceIndex> sourceFromName(QStringView name)
{
    static const std::array<std::pair<const char16_t *, SourceIndex>, 6> names{{
        {u"eham", SourceIndex::EHam},
        {u"qrz", SourceIndex::QRZ},
        {u"qrzcq", SourceIndex::QRZCQ},
        {u"callook", SourceIndex::Callook},
        {u"hamcall", SourceIndex::HamCall},
        {u"hamqth", SourceIndex::HamQth},
    }};
    for (const auto &[text, index] : names) {
        // The whole name must match, so "qrzcq" is never taken for "qrz". The CD-ROM entries have
        // no name here and cannot be chosen this way.
        if (name.compare(QStringView(text), Qt::CaseInsensitive) == 0)
            return index;
    }
    return std::nullopt;
}

} // namespace tarvik
