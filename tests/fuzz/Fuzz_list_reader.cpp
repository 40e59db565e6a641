// LoadList on a list file of any bytes: it loads, keeps one record per
// non-blank line, holds no control character in a field, and what SaveList
// then writes loads back into the same records in the same order.

#include "FuzzSupport.h"
#include "platform/AtomicFile.h"
#include "records/CallLists.h"

#include <QDir>

using namespace tarvik;

namespace
{

// Lines as the file format counts them: ended by CR LF, LF or a lone CR; a
// line that is empty or holds only spaces and tabs holds no record.
int recordLines(QByteArrayView bytes)
{
    int count = 0;
    bool text = false; // the current line holds more than blanks
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            count += text ? 1 : 0;
            text = false;
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else if (c != ' ' && c != '\t') {
            text = true;
        }
    }
    return count + (text ? 1 : 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUpOnce();
    static const QString folder = [] {
        const QString f = fuzz::scratchFolder() + QStringLiteral("/lists");
        QDir().mkpath(f);
        return f;
    }();
    const QByteArrayView bytes = fuzz::bytesOf(data, size);

    CallLists first(folder);
    first.ownPosition = {41.7, -72.7};
    first.setSortMode(static_cast<int>(size % 2));
    if (!writeFileAtomically(first.listFilePath(1), bytes))
        fuzz::fail("cannot write the list file");
    if (!first.loadList(1))
        fuzz::fail("list did not load");
    if (first.recordCount(1) != recordLines(bytes))
        fuzz::fail("a record was lost", QString::number(first.recordCount(1)) +
                                            QStringLiteral(" of ") +
                                            QString::number(recordLines(bytes)));
    // No field holds a control, whatever the file held.
    for (int i = 0; i < first.recordCount(1); ++i) {
        for (const char b : first.getRecord(1, i).lineBytes()) {
            if (b == '\r' || b == '\n' || isFieldControlByte(b))
                fuzz::fail("a field holds a control", first.getRecord(1, i).toLine());
        }
    }
    if (!first.saveList(1))
        fuzz::fail("list did not save");

    CallLists second(folder);
    second.ownPosition = first.ownPosition;
    second.setSortMode(first.sortMode());
    if (!second.loadList(1))
        fuzz::fail("saved list did not load");
    if (second.recordCount(1) != first.recordCount(1))
        fuzz::fail("saved list lost a record");
    for (int i = 0; i < first.recordCount(1); ++i) {
        if (!(second.getRecord(1, i) == first.getRecord(1, i)))
            fuzz::fail("record changed by saving", first.getRecord(1, i).toLine());
    }
    return 0;
}
