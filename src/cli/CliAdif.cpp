// export --adif N: list N as an ADIF file on standard output.
// import --adif FILE N: adds the stations of an ADIF file to list N as the
// program adds a looked-up station, and saves the list. The one command that
// writes: it holds the program's lock meanwhile, so it never runs beside the
// program, which owns the lists while it runs.

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "lookup/AdifStations.h"
#include "platform/DataFolder.h"
#include "session/SeedData.h"
#include "session/SingleInstance.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace tarvik::cli
{

namespace
{

const QString kAdifOption = QStringLiteral("--adif");

} // namespace

int exportCommand(const QStringList &args)
{
    const Arguments a = parseArguments(args, {{kAdifOption, 0}});
    if (!a.error.isEmpty())
        return usageError(a.error);
    if (!a.options.contains(kAdifOption))
        return usageError(QStringLiteral("export needs --adif"));
    if (a.words.size() != 1)
        return usageError(QStringLiteral("export needs one list number"));
    const std::optional<int> n = listNumberOf(a.words[0]);
    if (!n)
        return usageError(QStringLiteral("the list number is 1 to 5"));

    const std::optional<Settings> settings = programSettings();
    if (!settings)
        return kFailed;
    CallLists lists(dataFolder());
    if (!loadProgramList(lists, *settings, *n))
        return kFailed;
    QList<CallRecord> records;
    for (const CallRow &row : lists.list(*n).rows())
        records.append(row.record);
    const QByteArray text =
        adifFromRecords(records, QDateTime::currentDateTimeUtc(), QStringLiteral(TARVIK_VERSION));
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    return std::fflush(stdout) == 0 ? kOk : kFailed;
}

int importCommand(const QStringList &args)
{
    const Arguments a = parseArguments(args, {{kAdifOption, 1}});
    if (!a.error.isEmpty())
        return usageError(a.error);
    if (!a.options.contains(kAdifOption))
        return usageError(QStringLiteral("import needs --adif FILE"));
    if (a.words.size() != 1)
        return usageError(QStringLiteral("import needs one list number"));
    const std::optional<int> n = listNumberOf(a.words[0]);
    if (!n)
        return usageError(QStringLiteral("the list number is 1 to 5"));

    const QString fileName = a.options.value(kAdifOption).value(0);
    QFile file(fileName);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    if (!file.isOpen() || file.error() != QFileDevice::NoError) {
        writeError(QStringLiteral("cannot read %1: %2").arg(fileName, file.errorString()));
        return kFailed;
    }
    const QList<AdifStation> stations = stationsFromAdif(readAdif(bytes));

    // The program's own lock, held until the list is saved: the program
    // cannot start meanwhile, and a running one is never written under.
    const QString folder = dataFolder();
    ensureDataFolder(folder);
    SingleInstance instance(folder);
    if (!instance.acquire()) {
        if (instance.heldByAnother()) {
            writeError(QStringLiteral("Tarvik is running and owns the lists; close it and "
                                      "import again"));
            return kProgramRuns;
        }
        writeError(QStringLiteral("cannot write the data folder %1: %2")
                       .arg(QDir::toNativeSeparators(folder), instance.failureReason()));
        return kFailed;
    }

    const std::optional<Settings> settings = programSettings();
    if (!settings)
        return kFailed;
    CallLists lists(folder);
    if (!loadProgramList(lists, *settings, *n))
        return kFailed;
    int added = 0;
    int alreadyIn = 0;
    const QString stamp = stampNow();
    for (const AdifStation &s : stations) {
        // As the program adds a station: never a second record of a callsign.
        if (lists.findCallsign(*n, s.callsign)) {
            ++alreadyIn;
            continue;
        }
        CallRecord record;
        record.setField(CallRecord::Field::Callsign, s.callsign);
        LookedUpStation station = s.station;
        fillRecord(record, station, lists.ownPosition, StoreMode::Add);
        record.setField(CallRecord::Field::Stamp, stamp);
        lists.appendRecord(*n, record);
        ++added;
    }
    if (added > 0) {
        const CommitResult saved = lists.commit(*n);
        if (!saved.ok) {
            writeError(QStringLiteral("cannot save list %1: %2").arg(*n).arg(saved.error));
            return kFailed;
        }
    }
    writeOut(QStringLiteral("%1 added to list %2, %3 already in it\n")
                 .arg(added)
                 .arg(*n)
                 .arg(alreadyIn));
    return kOk;
}

} // namespace tarvik::cli
