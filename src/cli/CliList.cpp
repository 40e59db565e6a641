// list N: list N as the program shows it after start-up, one record a line;
// --json gives an array of objects, one a record, its fields under the names
// of recordKeys.

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "platform/DataFolder.h"
#include "records/CallLists.h"

#include <QFileInfo>

#include <cmath>

namespace tarvik::cli
{

int listCommand(const QStringList &args)
{
    const Arguments a = parseArguments(args, {{kJsonOption, 0}});
    if (!a.error.isEmpty())
        return usageError(a.error);
    if (a.words.size() != 1)
        return usageError(QStringLiteral("list needs one list number"));
    const auto number = numberOf(a.words[0]);
    if (!number || *number != std::floor(*number) || !CallLists::isListNumber(int(*number)))
        return usageError(QStringLiteral("the list number is 1 to 5"));
    const int n = static_cast<int>(*number);

    const Settings settings = programSettings();
    CallLists lists(dataFolder());
    lists.ownPosition = {settings.OwnLatitude, settings.OwnLongitude};
    lists.setSortMode(settings.SortMode);
    // A list without a file is an empty list, as at start-up.
    const QString path = lists.listFilePath(n);
    if (QFileInfo::exists(path) && !lists.loadList(n)) {
        writeError(QStringLiteral("cannot read %1").arg(path));
        return kFailed;
    }

    if (a.options.contains(kJsonOption)) {
        QJsonArray records;
        for (const CallRow &row : lists.list(n).rows()) {
            QJsonObject record;
            for (int f = 0; f < CallRecord::kFieldCount; ++f)
                record.insert(recordKeys()[f], row.record.field(f));
            records.append(record);
        }
        writeJson(records);
        return kOk;
    }
    QString out;
    for (const CallRow &row : lists.list(n).rows()) {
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
