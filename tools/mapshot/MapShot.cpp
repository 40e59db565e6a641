// tarvik-mapshot: shows the map window on one shipped map with a few marked
// stations, for the README's screenshots (tools/make-screenshots).
//   tarvik-mapshot MAPS_FOLDER "MAP NAME" OWN_LAT OWN_LON [MILLISECONDS [GREY_LINE_UTC]]
// GREY_LINE_UTC (e.g. 2024-12-21T09:20:00Z) turns the grey line on for that moment.

#include "app/map/MapWindow.h"
#include "geo/MapCatalogue.h"

#include <QApplication>
#include <QDateTime>
#include <QTimer>

using namespace tarvik;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 4)
        return 2;
    MapCatalogue catalogue = MapCatalogue::fromFolder(args[0]);
    for (int i = 0; i < catalogue.count(); ++i) {
        if (catalogue.rows[i].name() == args[1])
            catalogue.currentMap = qint16(i);
    }
    const OwnPosition own{args[2].toDouble(), args[3].toDouble()};
    const std::vector<MapStationRow> rows = {
        {"W1AW", "41.71", "-72.73", "1"},    {"K6XYZ", "37.40", "-122.10", "1"},
        {"VE6ABC", "51.05", "-114.07", "1"}, {"XE1AA", "19.43", "-99.13", "1"},
        {"PY1XX", "-22.90", "-43.20", "1"},  {"ZS6ABC", "-26.20", "28.05", "1"},
        {"VK2XYZ", "-33.87", "151.21", "1"}, {"JA1ABC", "35.68", "139.69", "1"},
        {"G3ABC", "51.50", "-0.12", "1"},    {"DL1ABC", "52.52", "13.40", "1"},
        {"EA4XX", "40.42", "-3.70", "1"},    {"UA3ABC", "55.75", "37.62", "1"},
        {"SM5ABC", "59.33", "18.07", "1"},   {"I0ABC", "41.90", "12.50", "1"},
        {"KL7XX", "61.22", "-149.90", "1"},  {"N0CALL", "39.10", "-94.58", ""},
    };
    MapWindow window(catalogue, args[0], own, [&rows] { return rows; });
    window.setMeText(QStringLiteral("Me"));
    if (args.size() > 5) {
        const QDateTime moment = QDateTime::fromString(args[5], Qt::ISODate);
        window.setClock([moment] { return moment; });
    }
    window.setGreyLine(args.size() > 5);
    window.showMap();
    QTimer::singleShot(args.value(4, "4000").toInt(), &app, &QApplication::quit);
    return app.exec();
}
