// lookup [--source NAME] CALL: looks a callsign up the way the main window
// does and prints the record it would store; --json gives one object with
// the same names and texts.

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "lookup/CookieJar.h"
#include "lookup/Fetch.h"
#include "lookup/LookupFlow.h"
#include "lookup/LookupSource.h"
#include "lookup/ServiceHosts.h"
#include "lookup/ucLookUp.h"
#include "platform/Numbers.h"
#include "records/CallRecord.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QTimer>

namespace tarvik::cli
{

namespace
{

// Waiting is the start value; if it is still there after the event loop, no signal came before the
// guard timer ended the wait.
enum class Outcome { Waiting, Found, NotFound, LoginRequired, NoPage };

} // namespace

// Runs the signal-driven lookup as one blocking call. After the arguments are checked, the
// download is started and a local event loop runs until one of four signals sets the outcome. The
// outcome then decides between an error with its exit code and the printed record.
int lookupCommand(const QStringList &args)
{
    const Arguments a = parseArguments(args, {{QStringLiteral("--source"), 1}, {kJsonOption, 0}});
    if (!a.error.isEmpty())
        return usageError(a.error);
    for (auto it = a.options.cbegin(); it != a.options.cend(); ++it) {
        if (it.key() != QLatin1String("--source") && it.key() != kJsonOption)
            return usageError(QStringLiteral("unknown option \"%1\"").arg(it.key()));
    }
    if (a.words.size() != 1)
        return usageError(QStringLiteral("lookup needs one callsign"));

    const Settings settings = programSettings();
    // The default source from the settings holds unless --source names another one.
    int index = settings.DefaultSource;
    if (a.options.contains(QStringLiteral("--source"))) {
        const QString name = a.options.value(QStringLiteral("--source")).value(0);
        const std::optional<SourceIndex> named = sourceFromName(name);
        if (!named)
            return usageError(QStringLiteral("unknown source \"%1\"").arg(name));
        index = static_cast<int>(*named);
    }
    const LookupSource *source = sourceAt(index);
    // The index may come straight from the settings, so a missing source is tested before it is
    // used. A source can also exist and yet offer no lookup.
    if (!source || !source->looksUp())
        return usageError(QStringLiteral("source %1 looks nothing up").arg(index));

    const QString callsign = startLookupCallsign(a.words[0]);
    if (callsign.isEmpty())
        return usageError(QStringLiteral("no callsign in \"%1\"").arg(a.words[0]));

    // The program's login cookies apply, but the jar file is never written.
    QNetworkAccessManager manager;
    // The manager takes ownership of the jar, so it is not deleted here.
    manager.setCookieJar(new PersistentCookieJar(PersistentCookieJar::defaultFilePath(),
                                                 PersistentCookieJar::Mode::ReadOnly));
    ucLookUp control(manager, readServiceHosts());
    control.setDatabase(source->index);
    control.setOwnCallsign(settings.OwnCallsign);

    // The handlers below write to these three by reference. The loop is declared after them and is
    // the context of the connections, so on return it is destroyed first and no handler can run on
    // a variable that is gone.
    Outcome outcome = Outcome::Waiting;
    LookedUpStation station;
    QString reason;
    QEventLoop loop;
    QObject::connect(&control, &ucLookUp::GotPage, &loop,
                     [&](const QString &, const LookedUpStation &read, bool) {
                         station = read;
                         // A page that arrived may still hold no station, so GotPage alone does
                         // not mean found.
                         outcome = station.found() ? Outcome::Found : Outcome::NotFound;
                         loop.quit();
                     });
    QObject::connect(&control, &ucLookUp::CallNotFound, &loop, [&] {
        outcome = Outcome::NotFound;
        loop.quit();
    });
    QObject::connect(&control, &ucLookUp::LoginRequired, &loop, [&] {
        outcome = Outcome::LoginRequired;
        loop.quit();
    });
    QObject::connect(&control, &ucLookUp::PageNotFound, &loop,
                     [&](const QString &, const QString &why) {
                         outcome = Outcome::NoPage;
                         reason = why;
                         loop.quit();
                     });
    // The download ends itself within its overall limit; this only guards
    // against waiting for ever should that ever fail.
    QTimer::singleShot(NetworkLimits::current().overallMs + 5000, &loop, &QEventLoop::quit);
    control.GetPage(pageDownloadName(callsign));
    // An answer may already come during GetPage. A quit() before exec() has no effect, so entering
    // the loop then would wait for the guard timer although the outcome is known.
    if (outcome == Outcome::Waiting)
        loop.exec();

    const QString looked = control.LookupCallsign();
    // Not found and login required both return kFailed, while a page that never came returns
    // kNoPage, so a calling script can tell an answer from a failed download.
    switch (outcome) {
    case Outcome::Found:
        break;
    case Outcome::NotFound:
        writeError(looked + QStringLiteral(" not found"));
        return kFailed;
    case Outcome::LoginRequired:
        writeError(QStringLiteral("Details require QRZ login."));
        return kFailed;
    // Only the guard timer leads here. No reason was delivered in that case, so one is made from
    // the time limit, and the message and exit code are shared with NoPage.
    case Outcome::Waiting:
        reason = failureText(source->defaultDbText,
                             FetchFailure::timeLimit(FetchFailure::Kind::TooSlow,
                                                     NetworkLimits::current().overallMs));
        [[fallthrough]];
    case Outcome::NoPage:
        writeError(QStringLiteral("no page for %1: %2").arg(looked, reason));
        return kNoPage;
    }

    const OwnPosition own{settings.OwnLatitude, settings.OwnLongitude};
    CallRecord record;
    using F = CallRecord::Field;
    record.setField(F::Callsign, looked);
    fillRecord(record, station, own, StoreMode::Add);
    QString distance;
    // A zero in either coordinate counts as no position: the distance then stays an empty text
    // instead of being measured to a place the station never gave.
    if (station.latitude != 0 && station.longitude != 0) {
        double miles = 0;
        double azimuth = 0;
        DistanceAndAzimuth(own, station.latitude, station.longitude, miles, azimuth);
        distance = numberText(miles);
    }
    // One table feeds both output forms, so names and values cannot drift apart. All values are
    // texts, in JSON too, and a new line of output needs only a new entry here. The order shown is
    // that of the plain text; QJsonObject sorts its keys itself.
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
        {"distance", distance},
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
