#pragma once

// The country line under the callsign box: the entity, zones and beam
// headings of what the box holds. In the label's width the entity's name is
// shortened, never the numbers after it; the tooltip holds the whole line.

#include "countries/PrefixLine.h"

#include <QLabel>

namespace tarvik
{

class CountryLabel : public QLabel
{
    Q_OBJECT
public:
    explicit CountryLabel(QWidget *parent = nullptr);

    // An empty line hides the label.
    void setLine(const PrefixLine &line);
    void place(const QRect &rect);

private:
    void showLine();

    PrefixLine m_line;
};

} // namespace tarvik
