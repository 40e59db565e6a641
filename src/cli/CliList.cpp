// list N: list N as the program shows it after start-up, one record a line;
// --json gives an array of objects, one a record, its fields under the names
// of recordKeys.

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "platform/DataFolder.h"
#include "records/CallLists.h"

namespace tarvik::cli
{

int listCommand(const QStringList &args)
{
    const Arguments a = parseArguments(args, {{kJsonOption, 0}});
    if (!a.error.isEmpty())
        return usageError(a.error);
    if (a.words.size() != 1)
        return usageError(QStringLiteral("list needs one list number"));
    const std::optional<int> n = listNumberOf(a.words[0]);
    if (!n)
        return usageError(QStringLiteral("the list number is 1 to 5"));

    const std::optional<Settings> settings = programSettings();
    if (!settings)
        return kFailed;
    CallLists lists(dataFolder());
    if (!loadProgramList(lists, *settings, *n))
        return kFailed;

    if (a.options.contains(kJsonOption)) {
        QJsonArray records;
        for (const CallRow &row : lists.list(*n).rows()) {
            QJsonObject record;
            for (int f = 0; f < CallRecord::kFieldCount; ++f)
                record.insert(recordKeys()[f], row.record.field(f));
            records.append(record);
        }
        writeJson(records);
        return kOk;
    }
    QString out;
    for (const CallRow &row : lists.list(*n).rows()) {
        for (int f = 0; f < CallRecord::kFieldCount; ++f) {
            if (f > 0)
                out += QLatin1Char('\t');
            QString field = row.record.field(f);
            field.replace(QLatin1Char('\t'), QLatin1Char(' '));
            out += field;
        }
        out += QLatin1Char('\n');
    }
    writeOut(out);
    return kOk;
}

} // namespace tarvik::cli
