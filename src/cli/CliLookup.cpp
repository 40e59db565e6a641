// lookup [--source NAME] [--service] CALL: looks a callsign up the way the
// main window does (the page, the data services and the fallback, with the
// program's accounts and keyring) and prints the record it would store;
// --json gives one object with the same names and texts.

#include "accounts/CallbookAccounts.h"
#include "accounts/PasswordVault.h"
#include "cli/CliAccounts.h"
#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "countries/CountryFile.h"
#include "geo/DistanceText.h"
#include "lookup/CookieJar.h"
#include "lookup/Fetch.h"
#include "lookup/LookupFlow.h"
#include "lookup/LookupSource.h"
#include "lookup/ServiceChoice.h"
#include "lookup/ServiceHosts.h"
#include "lookup/StationLookup.h"
#include "platform/Numbers.h"
#include "records/CallRecord.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QTimer>

namespace tarvik::cli
{

namespace
{

const QString kServiceOption = QStringLiteral("--service");

// Turns the way a lookup ended into the exit status; several kinds share kFailed and differ just
// in the message written. The switch has no default, so a compiler that warns about unhandled
// enumerators points out a new kind, and the return after it covers a value that matches no case.
int statusOf(LookupOutcome::Kind kind)
{
    using Kind = LookupOutcome::Kind;
    switch (kind) {
    case Kind::Found:
        return kOk;
    case Kind::NoStation:
    case Kind::CallNotFound:
    case Kind::LoginRequired:
    case Kind::ServiceNotFound:
        return kFailed;
    case Kind::NoPage:
        return kNoPage;
    case Kind::WrongLogin:
        return kWrongLogin;
    case Kind::NoSubscription:
        return kNoSubscription;
    case Kind::ServiceDown:
        return kServiceDown;
    case Kind::NoAccount:
        return kNoAccount;
    }
    return kFailed;
}

} // namespace

// Settles first what can fail without the network (words, settings, source, callsign, cookies),
// then runs one lookup inside a local event loop, and last turns the station into a record. Notes
// on the lookup go to standard error, so standard output carries the record alone.
int lookupCommand(const QStringList &args)
{
    const Arguments a = parseArguments(
        args, {{QStringLiteral("--source"), 1}, {kJsonOption, 0}, {kServiceOption, 0}});
    if (!a.error.isEmpty())
        return usageError(a.error);
    for (auto it = a.options.cbegin(); it != a.options.cend(); ++it) {
        if (it.key() != QLatin1String("--source") && it.key() != kJsonOption &&
            it.key() != kServiceOption)
            return usageError(QStringLiteral("unknown option \"%1\"").arg(it.key()));
    }
    if (a.words.size() != 1)
        return usageError(QStringLiteral("lookup needs one callsign"));

    const std::optional<Settings> programSet = programSettings();
    if (!programSet)
        return kFailed;
    const Settings &settings = *programSet;
    // The program's own source applies unless --source names another; either index goes through
    // the same check below, so a default source that looks nothing up is refused as well.
    int index = settings.defaultSource;
    if (a.options.contains(QStringLiteral("--source"))) {
        const QString name = a.options.value(QStringLiteral("--source")).value(0);
        const std::optional<SourceIndex> named = sourceFromName(name);
        if (!named)
            return usageError(QStringLiteral("unknown source \"%1\"").arg(name));
        index = static_cast<int>(*named);
    }
    const LookupSource *source = sourceAt(index);
    if (!source || !source->looksUp())
        return usageError(QStringLiteral("source %1 looks nothing up").arg(index));

    QString callsign = askedCallsign(a.words[0]);
    if (callsign.isEmpty())
        return usageError(QStringLiteral("no callsign in \"%1\"").arg(a.words[0]));
    // cutToCallsignBound shortens callsign in place, so the size read for the message is the
    // length kept, and the lookup and the record both use the cut form.
    if (cutToCallsignBound(callsign))
        writeError(QStringLiteral("the callsign is longer than %1 characters; it was cut to the "
                                  "first %1")
                       .arg(callsign.size()));
    const std::optional<DataService> service = dataServiceOf(source->index);
    const bool serviceAsked = a.options.contains(kServiceOption);
    // Has to come before the choice reader: with --service given, the reader dereferences service
    // and relies on it holding a value.
    if (serviceAsked && !service)
        return usageError(QStringLiteral("%1 has no data service").arg(source->defaultDbText));

    // The program's login cookies apply, but the jar file is never written.
    QNetworkAccessManager manager;
    auto *jar = new PersistentCookieJar(PersistentCookieJar::defaultFilePath(),
                                        PersistentCookieJar::Mode::ReadOnly);
    // The manager becomes the jar's owner and deletes it with itself, so jar stays a plain pointer
    // for the check that follows.
    manager.setCookieJar(jar);
    // A refused jar file stops the command before the lookup starts, instead of asking without the
    // login cookies.
    if (!jar->loadRefusal().isEmpty()) {
        writeError(QStringLiteral("cannot read %1").arg(jar->loadRefusal()));
        return kFailed;
    }
    StationLookup lookup(manager, readServiceHosts());
    lookup.setOwnCallsign(settings.ownCallsign);
    PasswordVault vault;
    lookup.setLoginProvider(cliLoginProvider(vault));
    // The captures are by value, so the reader depends on no local of this function; the accounts'
    // choice is read once here, and each call starts from a fresh copy of it.
    lookup.setChoiceReader([service, serviceAsked, accounts = kCallbookAccounts.value().choice()] {
        ServiceChoice choice = accounts;
        if (serviceAsked) {
            // Asked for on the command line: the service, whatever the
            // accounts' choice (a service without an account then says so).
            choice.setUp[static_cast<size_t>(*service)] = true;
            choice.on[static_cast<size_t>(*service)] = true;
            choice.demanded = service;
        }
        return choice;
    });

    std::optional<LookupOutcome> outcome;
    QEventLoop loop;
    // Connected before lookUp, so an end reported during that call is caught too. The loop is the
    // context object: it is destroyed before outcome and lookup, which cuts the connection while
    // the captured references are still valid.
    QObject::connect(&lookup, &StationLookup::finished, &loop,
                     [&](const QString &, const LookupOutcome &ended) {
                         outcome = ended;
                         loop.quit();
                     });
    // Each download ends itself within its overall limit (a fallback asks
    // a few in a row); this only guards against waiting for ever should
    // that ever fail.
    QTimer::singleShot(4 * NetworkLimits::current().overallMs + 5000, &loop, &QEventLoop::quit);
    lookup.lookUp(source->index, callsign);
    // With outcome already set, the quit came before the loop ran and has no effect on a later
    // exec, which would then wait for the timer.
    if (!outcome)
        loop.exec();

    // Still no outcome after the loop means the timer ended it; with an overall limit of 10000 ms
    // that is after 4 * 10000 + 5000 = 45000 ms, while the message names the limit of one
    // download.
    if (!outcome) {
        writeError(QStringLiteral("no page for %1: %2")
                       .arg(callsign, failureText(source->defaultDbText,
                                                  FetchFailure::timeLimit(
                                                      FetchFailure::Kind::TooSlow,
                                                      NetworkLimits::current().overallMs))));
        return kNoPage;
    }
    using Kind = LookupOutcome::Kind;
    switch (outcome->kind) {
    case Kind::Found:
        break;
    case Kind::NoStation:
    case Kind::CallNotFound:
        writeError(callsign + QStringLiteral(" not found"));
        break;
    case Kind::LoginRequired:
        writeError(QStringLiteral("Details require QRZ login."));
        break;
    case Kind::NoPage:
        writeError(QStringLiteral("no page for %1: %2").arg(callsign, outcome->reason));
        break;
    // The kinds left over, such as WrongLogin or NoAccount, bring their own wording in reason.
    default:
        writeError(outcome->reason);
        break;
    }
    if (outcome->kind != Kind::Found)
        return statusOf(outcome->kind);
    if (!outcome->note.isEmpty())
        writeError(outcome->note);
    // A fallback says why the way asked first did not give the station.
    if (!outcome->passedOver.isEmpty() && outcome->passedOver != outcome->note)
        writeError(outcome->passedOver);
    if (!outcome->askedAs.isEmpty())
        writeError(QStringLiteral("%1 looked up as %2").arg(callsign, outcome->askedAs));
    if (!outcome->origin.isEmpty())
        writeError(QStringLiteral("%1 from %2").arg(callsign, outcome->origin));
    // A copy, since the two country steps may change it. The table is null when the country file
    // did not load; the lookup goes on all the same, where prefix stops.
    LookedUpStation station = outcome->station;
    const CountryFileLoad countries = loadCountryFile();
    countryOfCompoundCall(station, countries.table.get(), callsign);
    countryFromPrefixIfNone(station, countries.table.get(), callsign);

    const OwnPosition own{settings.ownLatitude, settings.ownLongitude};
    CallRecord record;
    using F = CallRecord::Field;
    // The record starts with the callsign asked for, not with askedAs, the form it may have been
    // looked up under.
    record.setField(F::Callsign, callsign);
    fillRecord(record, station, own, StoreMode::Add);
    // Both units, as azimuth's JSON gives them; nothing for a station
    // without a position, nor while the own position is unset (the bearing
    // then reads 0° as the lists keep it, but 0 would be no distance).
    QString miles;
    QString kilometres;
    if (own.isSet() && station.latitude != 0 && station.longitude != 0) {
        const WholeDistance d = wholeDistance(own, station.latitude, station.longitude);
        miles = numberText(d.miles);
        kilometres = numberText(d.kilometres);
    }
    // The order here is the order of the plain lines; QJsonObject sorts its keys, so the JSON does
    // not keep it. The grid and the distances are not fields of the record and are added beside
    // it; an unknown distance still gets its line, with an empty text.
    const std::pair<const char *, QString> lines[] = {
        {"callsign", record.field(F::Callsign)},
        {"nickname", record.field(F::Nickname)},
        {"fullname", record.field(F::FullName)},
        {"address", record.field(F::Address)},
        {"city", record.field(F::City)},
        {"country", record.field(F::Country)},
        {"latitude", record.field(F::Latitude)},
        {"longitude", record.field(F::Longitude)},
        {"grid", station.gridSquare},
        {"azimuth", record.field(F::Azimuth)},
        {"distance", miles},
        {"distance_km", kilometres},
    };
    if (a.options.contains(kJsonOption)) {
        QJsonObject object;
        for (const auto &[key, value] : lines)
            object.insert(QLatin1String(key), value);
        writeJson(object);
        return kOk;
    }
    QString out;
    for (const auto &[key, value] : lines)
        out += QLatin1String(key) + QStringLiteral(": ") + value + u'\n';
    writeOut(out);
    return kOk;
}

} // namespace tarvik::cli
