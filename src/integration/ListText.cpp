/*
 * Turns list rows into columns by adding spaces until the measured line passes a pixel stop. The
 * CallList overload first copies the records into plain rows, so the layout itself depends on
 * nothing but those rows and the font.
 */
#include "ListText.h"

#include "records/CallList.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

namespace tarvik
{

namespace
{

// A font that measures spaces as 0 pixels wide would never reach a stop;
// 300 spaces cover the widest stop at one pixel per space.
constexpr int kMaxPadding = 300;

// The space comes before the test, so an overlong field is still separated from the next. At 10
// pixels a character, a line of 9 characters and stop 100 gets two spaces: 100 is not yet past the
// stop, 110 is.
void padTo(QString &line, const QFontMetrics &metrics, int stop)
{
    int added = 0;
    do {
        line += QLatin1Char(' ');
        ++added;
    } while (metrics.horizontalAdvance(line) <= stop && added < kMaxPadding);
}

} // namespace

QFont listTextFont()
{
    QFont font(QStringLiteral("Courier New"), 12, QFont::Bold);
    font.setStyleHint(QFont::TypeWriter);
    // QFontInfo describes the face actually matched, which may be a substitute for the one asked
    // for.
    if (!QFontInfo(font).fixedPitch()) {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPointSize(12);
        font.setBold(true);
    }
    return font;
}

QString buildListText(const QList<ListTextRow> &rows, const QFont &font)
{
    const QFontMetrics metrics(font);
    QString text = QStringLiteral("\r\n");
    for (const ListTextRow &row : rows) {
        // The marker is one character shorter than the blank, but padding measures the whole line,
        // so the later columns still line up.
        QString line = row.marked ? QStringLiteral("\u00BB ") : QStringLiteral("   ");
        line += row.callsign;
        padTo(line, metrics, kListTextStops[0]);
        line += row.nickname;
        padTo(line, metrics, kListTextStops[1]);
        line += row.azimuth;
        padTo(line, metrics, kListTextStops[2]);
        line += row.city;
        text += line;
        text += QStringLiteral("\r\n");
    }
    return text;
}

QList<ListTextRow> listTextRows(const CallList &list)
{
    using F = CallRecord::Field;
    QList<ListTextRow> rows;
    rows.reserve(list.count());
    for (int i = 0; i < list.count(); ++i) {
        const CallRecord &r = list.record(i);
        rows.append({r.field(F::Callsign), r.field(F::Nickname), r.field(F::Azimuth),
                     r.field(F::City), list.isMarked(i)});
    }
    return rows;
}

QString buildListText(const CallList &list, const QFont &font)
{
    return buildListText(listTextRows(list), font);
}

} // namespace tarvik
