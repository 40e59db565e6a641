#include "MainLayout.h"

#include <QCoreApplication>

#include <cmath>

namespace tarvik
{

namespace
{

int px(double value)
{
    return static_cast<int>(std::lround(value));
}

} // namespace

TopAreaGeometry topAreaGeometry(int clientWidth, int comboHeight)
{
    const double w = clientWidth;
    TopAreaGeometry g;
    g.callsignBox = QRect(px(w / 104), 2, px(w / 3.6), 25);
    g.lookUpButton = QRect(px(w / 3.2), 3, px(w / 2.23), 25);
    g.mapButton = QRect(px(w / 1.29), 3, px(w / 4.6), 25);
    // The selector gives the sort options room for their longest captions
    // (German, in their 7-point face); the shipped list names need half its
    // width.
    // Its natural height, as long as it ends above the header strip (some
    // styles make a drop-down taller than the room).
    g.listSelector =
        QRect(2, kSelectorTop, px(w * 0.31), std::min(comboHeight, kHeaderStripTop - kSelectorTop));
    // The first option starts 7 pixels after the selector's width, not after
    // its right edge.
    g.sortByCallsign = QRect(g.listSelector.width() + 7, kSelectorTop + 1, px(w * 0.34), 23);
    g.sortByDateTime = QRect(g.sortByCallsign.x() + g.sortByCallsign.width(), kSelectorTop + 1, px(w * 0.33), 23);
    g.statusLine = QRect(2, kSelectorTop - 1, clientWidth - 4, 23);
    // From the callsign box's left edge to the window's right one.
    g.countryLine =
        QRect(g.callsignBox.x(), kCountryLineTop, clientWidth - g.callsignBox.x() - 2, kCountryLineHeight);
    return g;
}

QRect countryLineGeometry(int callsignBoxLeft, int clientWidth)
{
    return QRect(callsignBoxLeft, kCountryLineTop, std::max(0, clientWidth - callsignBoxLeft - 2),
                 kCountryLineHeight);
}

QRect gridGeometry(int clientWidth, int clientHeight)
{
    return QRect(0, kGridTop, clientWidth, std::max(0, clientHeight - kGridTop));
}

std::array<int, CallRecord::kFieldCount> columnWidthsTwips(bool expanded)
{
    if (expanded)
        return {1000, 1500, 550, 2500, 3000, 3400, 1500, 0, 0, 0, 0};
    return {1000, 1500, 550, 0, 0, 3600, 2000, 0, 0, 0, 0};
}

std::array<HeaderLabelGeometry, kHeaderLabelCount> headerLabelGeometry(bool expanded)
{
    auto at = [](int left, int width) {
        return HeaderLabelGeometry{QRect(left, kHeaderTop, width, kHeaderHeight), true};
    };
    if (expanded)
        return {at(1, 67),    at(69, 99),   at(170, 36), at(206, 167),
                at(373, 200), at(573, 227), at(800, 99)};
    HeaderLabelGeometry hidden{QRect(), false};
    // City ends where Country begins, at the column boundary 445/446.
    return {at(1, 67), at(69, 99), at(170, 36), hidden, hidden, at(206, 240), at(446, 132)};
}

std::array<QString, kHeaderLabelCount> headerCaptions()
{
    static const char *const english[kHeaderLabelCount] = {
        QT_TRANSLATE_NOOP("tarvik::MainWindow", "Callsign"),
        QT_TRANSLATE_NOOP("tarvik::MainWindow", "First name"),
        QT_TRANSLATE_NOOP("tarvik::MainWindow", "Az"),
        QT_TRANSLATE_NOOP("tarvik::MainWindow", "Full name"),
        QT_TRANSLATE_NOOP("tarvik::MainWindow", "Address"),
        QT_TRANSLATE_NOOP("tarvik::MainWindow", "City"),
        QT_TRANSLATE_NOOP("tarvik::MainWindow", "Country")};
    // Each caption stands one space in from its column's left line.
    std::array<QString, kHeaderLabelCount> captions;
    for (int i = 0; i < kHeaderLabelCount; ++i)
        captions[i] = u' ' + QCoreApplication::translate("tarvik::MainWindow", english[i]);
    return captions;
}

std::vector<HeaderStripLine> headerStripLines(int clientWidth, bool expanded)
{
    std::vector<HeaderStripLine> lines;
    lines.push_back({QLine(0, kHeaderStripTop, clientWidth - 1, kHeaderStripTop), true});
    lines.push_back({QLine(0, kHeaderStripBottom, clientWidth - 1, kHeaderStripBottom), false});
    lines.push_back({QLine(1, kHeaderStripTop, 1, kHeaderStripBottom), true});
    const std::vector<int> collapsed = {68, 168, 205, 445};
    const std::vector<int> wide = {68, 168, 205, 372, 572, 799};
    for (int x : expanded ? wide : collapsed) {
        lines.push_back({QLine(x, kHeaderStripTop, x, kHeaderStripBottom), false});
        lines.push_back({QLine(x + 1, kHeaderStripTop, x + 1, kHeaderStripBottom), true});
    }
    return lines;
}

int rowsPerPage(int gridHeightPixels, int standardRowHeightTwips)
{
    if (standardRowHeightTwips <= 1)
        return 0;
    const double rows =
        double(gridHeightPixels) * kTwipsPerPixel / double(standardRowHeightTwips) - 1;
    return static_cast<int>(std::nearbyint(rows));
}

} // namespace tarvik
