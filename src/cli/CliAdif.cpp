// export --adif N: list N as an ADIF file on standard output.
// import --adif FILE N: adds the stations of an ADIF file to list N as the
// program adds a looked-up station, and saves the list. The one command that
// writes: it holds the program's lock meanwhile, so it never runs beside the
// program, which owns the lists while it runs.

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "lookup/AdifStations.h"
#include "platform/BoundedFile.h"
#include "platform/DataFolder.h"
#include "platform/ProgramVersion.h"
#include "session/SeedData.h"
#include "session/SingleInstance.h"

#include <QDateTime>
#include <QDir>

#include <unordered_map>

namespace tarvik::cli
{

namespace
{

const QString kAdifOption = QStringLiteral("--adif");
// The refused records named one by one on standard error; the rest are
// counted.
constexpr int kNamedRefusals = 20;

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
        adifFromRecords(records, QDateTime::currentDateTimeUtc(), QString::fromLatin1(kVersion));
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

    // The program's own lock first, held until the list is saved: while the
    // program runs nothing else is touched (not even FILE is opened), and it
    // cannot start meanwhile.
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

    // The records are added as they are read, so the file is never held
    // whole; the list may not grow past what the program reads back.
    // Which callsigns the list holds, by a 64-bit hash of each to its row: a
    // list that grows by appending is in no order, and a long log asks for
    // every one of its callsigns.
    std::unordered_map<quint64, int> rowOfHash;
    const auto hashOf = [](QStringView callsign) {
        return quint64(qHash(callsign, size_t(0x9e3779b97f4a7c15ULL)));
    };
    const auto holds = [&](const QString &callsign) {
        const auto it = rowOfHash.find(hashOf(callsign));
        if (it == rowOfHash.end())
            return false;
        if (lists.getRecord(*n, it->second).fieldView(CallRecord::Field::Callsign) == callsign)
            return true;
        return lists.findCallsign(*n, callsign).has_value(); // two callsigns, one hash
    };
    qint64 listBytes = 0;
    for (int i = 0; i < lists.recordCount(*n); ++i) {
        const CallRecord &r = lists.getRecord(*n, i);
        listBytes += r.lineBytes().size() + 2;
        rowOfHash.emplace(hashOf(FieldChars(r.fieldView(CallRecord::Field::Callsign))), i);
    }
    int added = 0;
    int alreadyIn = 0;
    int refused = 0;
    int record = 0;
    bool tooLong = false;
    const QString stamp = stampNow();
    const QString fileName = a.options.value(kAdifOption).value(0);
    const AdifFileRead read = readAdifFile(fileName, kAdifFileMaxBytes, [&](AdifRecord &&r) {
        ++record;
        QString refusedCall;
        const std::optional<AdifStation> s = stationFromAdif(r, &refusedCall);
        if (!s) {
            if (!refusedCall.isNull()) {
                ++refused;
                if (refused <= kNamedRefusals)
                    writeError(QStringLiteral("record %1: CALL \"%2\" is not a callsign; "
                                              "not imported")
                                   .arg(record)
                                   .arg(refusedCall));
            }
            return true;
        }
        // As the program adds a station: never a second record of a callsign.
        if (holds(s->callsign)) {
            ++alreadyIn;
            return true;
        }
        CallRecord line;
        line.setField(CallRecord::Field::Callsign, s->callsign);
        LookedUpStation station = s->station;
        fillRecord(line, station, lists.ownPosition, StoreMode::Add);
        line.setField(CallRecord::Field::Stamp, stamp);
        listBytes += line.lineBytes().size() + 2;
        if (listBytes > CallLists::kListFileMaxBytes) {
            tooLong = true;
            return false;
        }
        rowOfHash.emplace(hashOf(s->callsign), lists.appendRecord(*n, line));
        ++added;
        return true;
    });
    if (!read.ok) {
        writeError(QStringLiteral("cannot read %1: %2").arg(fileName, read.refusal));
        return kFailed;
    }
    if (tooLong) {
        writeError(QStringLiteral("list %1 would grow past %2, more than Tarvik reads; nothing "
                                  "imported")
                       .arg(*n)
                       .arg(sizeText(CallLists::kListFileMaxBytes)));
        return kFailed;
    }
    if (refused > kNamedRefusals)
        writeError(QStringLiteral("%1 more records whose CALL is not a callsign; not imported")
                       .arg(refused - kNamedRefusals));
    if (added > 0) {
        const CommitResult saved = lists.commit(*n);
        if (!saved.ok) {
            writeError(QStringLiteral("cannot save list %1: %2").arg(*n).arg(saved.error));
            return kFailed;
        }
    }
    QString summary =
        QStringLiteral("%1 added to list %2, %3 already in it").arg(added).arg(*n).arg(alreadyIn);
    if (refused > 0)
        summary += QStringLiteral(", %1 refused").arg(refused);
    writeOut(summary + u'\n');
    return kOk;
}

} // namespace tarvik::cli
