/*
 * Keeps the last line it was given and writes its text again after a new line or a new geometry,
 * since the room left for the entity depends on both.
 */
#include "CountryLabel.h"

namespace tarvik
{

CountryLabel::CountryLabel(QWidget *parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("lblCountry"));
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    hide();
}

void CountryLabel::setLine(const PrefixLine &line)
{
    m_line = line;
    setToolTip(line.text());
    setVisible(!line.entity.isEmpty());
    showLine();
}

void CountryLabel::place(const QRect &rect)
{
    setGeometry(rect);
    showLine();
}

void CountryLabel::showLine()
{
    const QFontMetrics metrics(font());
    const int room = contentsRect().width() - metrics.horizontalAdvance(m_line.rest);
    // When the rest alone is wider than the label, room is negative and counts as 0.
    setText(metrics.elidedText(m_line.entity, Qt::ElideRight, std::max(room, 0)) + m_line.rest);
}

} // namespace tarvik
