#pragma once

// The map window: one map bitmap of the catalogue with the own station and
// the marked stations of the current list drawn on it. It stays on top,
// sizes itself to the map (up to the screen), lets the operator drag a map
// larger than the screen and offers every catalogued map in its menu bar.
//
// What the main window does with it:
// - creates it on first use with the catalogue, the Maps folder, the own
//   position and a source of the current list's rows (all outlive it), and
//   calls showMap() from cmdMap, after a row's map mark was toggled while
//   isVisible(), and nothing else: the menu calls showMap itself;
// - calls setMeText(MeText) when the language changes while it is open, and
//   once after creating it;
// - connects closed() to giving txtCall the focus, and mainWindowRequested()
//   to raising the main window;
// - closes it at shutdown before writing the settings: closing stores the
//   current map's offsets in its catalogue row (columns 1 and 2).
//
// On the World map the menu also offers "Grey line": the night side and the
// twilight band for the current time, drawn over the bitmap and under the
// stations, redrawn every minute while the window is open; off until the
// operator turns it on, and remembered in the per-user settings store.

#include "geo/DistanceAndAzimuth.h"
#include "geo/MapCatalogue.h"

#include <QDateTime>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

namespace tarvik
{

class MapMenuBar;

// The four columns of a list row the map reads, as text: positions go
// through the leading-number rule, the row is drawn when MapMark reads as
// a number above 0.
struct MapStationRow {
    QString callsign;
    QString latitude;
    QString longitude;
    QString mapMark;
};

// The rows of the current list, in grid order, read afresh by every drawing.
using MapStationSource = std::function<std::vector<MapStationRow>()>;

// The moment the grey line is drawn for.
using MapClock = std::function<QDateTime()>;

// picInner: holds the map bitmap and everything drawn on it.
class MapCanvas : public QWidget
{
    Q_OBJECT
public:
    explicit MapCanvas(QWidget *parent = nullptr);
    // In map pixels, drawn one map pixel to one screen pixel.
    QImage picture;
    // Map pixels per widget unit: the screen's device pixel ratio, so a
    // scaled desktop still shows the bitmap pixel for pixel.
    double mapScale() const { return devicePixelRatioF(); }
    // The canvas size that holds a bitmap of that many map pixels.
    QSize sizeFor(const QSize &bitmap) const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// Shape1: the rectangle outline around lblMe.
class MapFrameShape : public QWidget
{
    Q_OBJECT
public:
    explicit MapFrameShape(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

class MapWindow : public QWidget
{
    Q_OBJECT
public:
    // Turns the grey line on and off on the World map.
    static constexpr Qt::Key kGreyLineShortcut = Qt::Key_F9;
    MapWindow(MapCatalogue &catalogue, QString mapsFolder, const OwnPosition &own,
              MapStationSource stations, QWidget *parent = nullptr);

    // Opens the window if it is not open and redraws the current map with
    // the current list.
    void showMap();
    // mnuMap(i): 0 asks for the main window, i >= 1 shows map row i - 1.
    void chooseMap(int entry);
    // lblMe's caption becomes " " + meText + " ", Shape1 fitted around it.
    void setMeText(const QString &meText);

    // The grey line on the World map, on or off; the choice is stored.
    bool greyLine() const { return m_greyLine; }
    void setGreyLine(bool on);
    // Station labels give distances in kilometres rather than miles, as
    // kDistancesInKilometres says (the window follows it).
    bool kilometres() const { return m_kilometres; }
    // The menu entry that turns the grey line on and off, or -1 on a map
    // other than the World map.
    int greyLineEntry() const;
    // The clock the grey line follows (default: the current time).
    void setClock(MapClock clock) { m_clock = std::move(clock); }

    // The screen area the window fits itself into (default: the available
    // area of its screen).
    void setScreenArea(const QRect &area) { m_screenArea = area; }

    bool dragX() const { return m_dragX; }
    bool dragY() const { return m_dragY; }
    QPoint ownPixel() const { return m_own; }
    MapCanvas *canvas() const { return m_canvas; }
    QWidget *viewport() const { return m_viewport; }
    MapMenuBar *mapMenuBar() const { return m_menu; }

Q_SIGNALS:
    // The window was closed (double-click, Esc, or close()).
    void closed();
    // " Maps " was chosen.
    void mainWindowRequested();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void createWindow();
    void loadMap();
    void drawMap();
    void setKilometres(bool on);
    void refreshMenu();
    bool showsGreyLine() const;
    void fitToScreen();
    QSize frameOverhead() const;
    void layoutMap();
    void drawStations(int ox, int oy);
    QLabel *makeLabel(const QString &name, bool fromLabel);
    void boxLabel(QPainter &painter, const QLabel *label);
    void fitShape();
    QRect screenArea() const;

    MapCatalogue &m_catalogue;
    QString m_mapsFolder;
    const OwnPosition &m_ownPosition;
    MapStationSource m_stations;

    MapClock m_clock;
    QImage m_bitmap; // the current map as loaded, RGB32
    QTimer *m_minute = nullptr;
    bool m_greyLine = false;
    bool m_altAlone = false; // Alt was the last key pressed
    bool m_kilometres = false;

    MapMenuBar *m_menu = nullptr;
    QWidget *m_viewport = nullptr;
    MapCanvas *m_canvas = nullptr;
    QLabel *m_ownLabel = nullptr;
    MapFrameShape *m_ownFrame = nullptr;
    std::vector<QLabel *> m_labels; // lblCall(1...) and lblFrom(1...) of the last drawing

    bool m_created = false;
    bool m_dragX = false;
    bool m_dragY = false;
    bool m_anchorSet = false;
    QPoint m_anchor;
    QPoint m_own;
    QRect m_screenArea;
    QSize m_frame;       // the frame the window manager gave it, once known
    QSize m_fittedFrame; // the frame the last fit allowed for
};

} // namespace tarvik
