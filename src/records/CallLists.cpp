#include "CallLists.h"

#include "platform/AtomicFile.h"
#include "platform/Numbers.h"
#include "platform/SafeFileName.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSet>

#include <algorithm>
#include <numeric>

namespace tarvik
{

namespace
{

using Field = CallRecord::Field;

constexpr QChar kSlashedZero = QChar(0x00D8);

// UTF-16 code units compare in code-point order except that surrogates
// (U+D800..U+DFFF) must rank above U+E000..U+FFFF.
char16_t codePointRank(char16_t c)
{
    if (c >= 0xE000)
        return static_cast<char16_t>(c - 0x800);
    if (c >= 0xD800)
        return static_cast<char16_t>(c + 0x2000);
    return c;
}

bool codePointLess(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    const QChar *pa = a.data();
    const QChar *pb = b.data();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = pa[i].unicode();
        const char16_t y = pb[i].unicode();
        if (x != y)
            return codePointRank(x) < codePointRank(y);
    }
    return a.size() < b.size();
}

QImage readThumbnail(const QString &path)
{
    // Thumbnails are named ".jpg" whatever they hold.
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

} // namespace

CallLists::CallLists(QString folder) : dataFolder(std::move(folder)) {}

CallList &CallLists::list(int n)
{
    Q_ASSERT(isListNumber(n));
    return m_lists[n - 1];
}

const CallList &CallLists::list(int n) const
{
    Q_ASSERT(isListNumber(n));
    return m_lists[n - 1];
}

int CallLists::recordCount(int n) const
{
    return isListNumber(n) ? m_lists[n - 1].count() : 0;
}

const CallRecord &CallLists::getRecord(int n, int index) const
{
    Q_ASSERT(isListNumber(n) && m_lists[n - 1].isValidIndex(index));
    return m_lists[n - 1].record(index);
}

void CallLists::setField(int n, int index, Field f, QStringView text)
{
    if (!isListNumber(n) || !m_lists[n - 1].isValidIndex(index) ||
        static_cast<int>(f) >= CallRecord::kFieldCount)
        return;
    m_lists[n - 1].m_rows[index].record.setField(f, text);
}

std::optional<int> CallLists::findCallsign(int n, QStringView callsign) const
{
    if (!isListNumber(n))
        return std::nullopt;
    const auto &rows = m_lists[n - 1].m_rows;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].record.field(Field::Callsign) == callsign)
            return static_cast<int>(i);
    }
    return std::nullopt;
}

int CallLists::appendRecord(int n, const CallRecord &record)
{
    if (!isListNumber(n))
        return -1;
    CallRow row;
    // Through setField, so a record built field by field elsewhere is
    // cleaned too.
    for (int i = 0; i < CallRecord::kFieldCount; ++i)
        row.record.setField(static_cast<Field>(i), QString(record.field(i)));
    auto &rows = m_lists[n - 1].m_rows;
    rows.push_back(std::move(row));
    return static_cast<int>(rows.size()) - 1;
}

void CallLists::removeRecord(int n, int index)
{
    if (!isListNumber(n) || !m_lists[n - 1].isValidIndex(index))
        return;
    auto &rows = m_lists[n - 1].m_rows;
    rows.erase(rows.begin() + index);
}

void CallLists::clearList(int n)
{
    if (isListNumber(n))
        m_lists[n - 1].m_rows.clear();
}

std::optional<QString> CallLists::thumbnailPath(QStringView callsign) const
{
    const std::optional<QString> name = callsignFileName(callsign);
    if (!name)
        return std::nullopt;
    return dataFolder + QStringLiteral("/Images/Thumbs/") + *name + QStringLiteral(".jpg");
}

void CallLists::deriveRow(CallRow &row, const QString &thumbnailFile) const
{
    CallRecord &r = row.record;
    r.setField(Field::Azimuth,
               azimuthText(r.field(Field::Latitude), r.field(Field::Longitude), ownPosition));
    if (hasNicknameHighlight(r.field(Field::FullName), r.field(Field::Nickname)))
        row.display.background[static_cast<int>(Field::Nickname)] = kNicknameColour;
    row.display.hasThumbnail = !thumbnailFile.isEmpty();
    row.display.thumbnail = thumbnailFile.isEmpty() ? QImage() : readThumbnail(thumbnailFile);
}

void CallLists::refreshDerived(int n, int index)
{
    if (!isListNumber(n) || !m_lists[n - 1].isValidIndex(index))
        return;
    CallRow &row = m_lists[n - 1].m_rows[index];
    const std::optional<QString> path = thumbnailPath(row.record.field(Field::Callsign));
    deriveRow(row, path && QFileInfo(*path).isFile() ? *path : QString());
}

void CallLists::applyMapMark(int n, int index)
{
    if (!isListNumber(n) || !m_lists[n - 1].isValidIndex(index))
        return;
    CallRow &row = m_lists[n - 1].m_rows[index];
    if (row.record.field(Field::MapMark) != u"1")
        return;
    if (row.record.field(Field::Azimuth).isEmpty()) {
        row.record.setField(Field::MapMark, QString());
        return;
    }
    for (BgrColour &c : row.display.background) {
        if (c != kNicknameColour)
            c = kMarkColour;
    }
}

void CallLists::toggleMapMark(int n, int index)
{
    if (!isListNumber(n) || !m_lists[n - 1].isValidIndex(index))
        return;
    CallRow &row = m_lists[n - 1].m_rows[index];
    const bool hasAzimuth = !row.record.field(Field::Azimuth).isEmpty();
    for (BgrColour &c : row.display.background) {
        if (c == kMarkColour)
            c = kPlainCellColour;
        else if (hasAzimuth && c != kNicknameColour)
            c = kMarkColour;
    }
    const bool marked = row.display.background[0] == kMarkColour &&
                        leadingNumber(row.record.field(Field::Latitude)) != 0;
    row.record.setField(Field::MapMark, marked ? QStringLiteral("1") : QString());
}

QString CallLists::selectorText(int n, QStringView listWord) const
{
    if (!isListNumber(n))
        return {};
    QString name = listNames[n - 1];
    if (name.isEmpty())
        name = listWord.toString() + u' ' + QString::number(n);
    return u' ' + name + QStringLiteral("  (") + QString::number(recordCount(n)) + u')';
}

QString CallLists::listFilePath(int n) const
{
    return dataFolder + QStringLiteral("/List") + QString::number(n) + QStringLiteral(".dat");
}

bool CallLists::loadList(int n)
{
    if (!isListNumber(n))
        return false;
    QFile file(listFilePath(n));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;

    // One listing of the thumbnail folder instead of one file test per
    // record: a long list loads in one pass over the disk.
    const QString thumbsFolder = dataFolder + QStringLiteral("/Images/Thumbs/");
    const QStringList thumbList = QDir(thumbsFolder).entryList(QDir::Files | QDir::Hidden);
    const QSet<QString> thumbs(thumbList.cbegin(), thumbList.cend());
    const QString now = stampNow();

    std::vector<CallRow> rows;
    rows.reserve(static_cast<size_t>(bytes.count('\n')) + 1);
    const char *p = bytes.constData();
    const char *end = p + bytes.size();
    while (p < end) {
        const char *lf = static_cast<const char *>(memchr(p, '\n', end - p));
        const char *lineEnd = lf ? lf : end;
        const char *next = lf ? lf + 1 : end;
        if (lineEnd > p && lineEnd[-1] == '\r')
            --lineEnd;
        // A blank line is skipped: this program never writes one (every
        // record line holds ten "*"), so it can only come from an editor and
        // reading it as an empty record would put a nameless station in the
        // list.
        if (lineEnd == p) {
            p = next;
            continue;
        }
        CallRow row;
        CallRecord &r = row.record;
        int j = 0;
        const char *f = p;
        while (j < CallRecord::kFieldCount) {
            const char *star = static_cast<const char *>(memchr(f, '*', lineEnd - f));
            const char *fieldEnd = star ? star : lineEnd;
            if (fieldEnd > f)
                r.setField(static_cast<Field>(j), decodeWindows1252(QByteArrayView(f, fieldEnd)));
            ++j;
            if (!star)
                break;
            f = star + 1;
        }
        const QString asRead = r.field(Field::Callsign);
        if (asRead.contains(kSlashedZero)) {
            QString callsign = asRead;
            callsign.replace(kSlashedZero, u'0');
            r.setField(Field::Callsign, std::move(callsign));
        }
        if (r.field(Field::Stamp).isEmpty())
            r.setField(Field::Stamp, QString(now));
        const std::optional<QString> thumbName = callsignFileName(asRead);
        const QString thumbFile = thumbName && thumbs.contains(*thumbName + QStringLiteral(".jpg"))
                                      ? thumbsFolder + *thumbName + QStringLiteral(".jpg")
                                      : QString();
        deriveRow(row, thumbFile);
        rows.push_back(std::move(row));
        p = next;
    }

    m_lists[n - 1].m_rows = std::move(rows);
    for (int i = 0; i < m_lists[n - 1].count(); ++i)
        applyMapMark(n, i);
    sortList(n, sortMode);
    return true;
}

bool CallLists::saveList(int n, QString *error) const
{
    if (!isListNumber(n)) {
        if (error)
            *error = QStringLiteral("no list %1").arg(n);
        return false;
    }
    const auto &rows = m_lists[n - 1].m_rows;
    qsizetype size = 0;
    for (const CallRow &row : rows) {
        size += CallRecord::kFieldCount + 1;
        for (int i = 0; i < CallRecord::kFieldCount; ++i)
            size += row.record.field(i).size();
    }
    // The whole file as one text, encoded once.
    QString text;
    text.reserve(size);
    for (const CallRow &row : rows) {
        for (int i = 0; i < CallRecord::kFieldCount; ++i) {
            if (i > 0)
                text += u'*';
            text += row.record.field(i);
        }
        text += QLatin1StringView("\r\n");
    }
    return writeFileAtomically(listFilePath(n), encodeWindows1252(text), error);
}

void CallLists::sortList(int n, int mode)
{
    if (loading || !isListNumber(n))
        return;
    auto &rows = m_lists[n - 1].m_rows;
    if (rows.empty())
        return;
    const bool byCallsign = mode == 0;
    const int keyField = static_cast<int>(byCallsign ? Field::Callsign : Field::Stamp);
    std::vector<QStringView> keys;
    keys.reserve(rows.size());
    for (const CallRow &row : rows)
        keys.emplace_back(row.record.field(keyField));
    // Callsigns ascending, stamps descending (newest first); equal keys keep
    // their order.
    auto before = [&](int a, int b) {
        return byCallsign ? codePointLess(keys[a], keys[b]) : codePointLess(keys[b], keys[a]);
    };
    std::vector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    if (std::is_sorted(order.begin(), order.end(), before))
        return;
    std::stable_sort(order.begin(), order.end(), before);
    std::vector<CallRow> sorted;
    sorted.reserve(rows.size());
    for (int i : order)
        sorted.push_back(std::move(rows[i]));
    rows = std::move(sorted);
}

} // namespace tarvik
