#include "app/map/MapWindow.h"

#include "app/map/GreyLineShade.h"
#include "app/map/MapMenuBar.h"
#include "app/map/MapMenuBarAccessible.h"
#include "app/widgets/AccessibleInterfaces.h"
#include "app/widgets/ReadableText.h"
#include "geo/Coordinates.h"
#include "geo/DistanceText.h"
#include "geo/MapProjection.h"
#include "geo/SolarPosition.h"
#include "platform/Numbers.h"
#include "prefs/DistanceUnit.h"
#include "prefs/Preference.h"

#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace tarvik
{

namespace
{

const QColor kMapBlue(0, 0, 255); // lines and markers

// The World map's grey line, on or off, kept between sessions.
const Preference<bool> kGreyLine{QStringLiteral("Map/GreyLine"), false};

QFont labelFont()
{
    QFont font(QStringLiteral("Tahoma"), 9);
    font.setBold(true);
    return font;
}

int whole(double v)
{
    return roundHalfEven(v);
}

double radians(double degrees)
{
    return degrees / 180 * kMapPi;
}

} // namespace

MapCanvas::MapCanvas(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("picInner"));
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize MapCanvas::sizeFor(const QSize &bitmap) const
{
    const double scale = mapScale();
    return {int(std::ceil(bitmap.width() / scale)), int(std::ceil(bitmap.height() / scale))};
}

void MapCanvas::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const double scale = mapScale();
    const QRectF area(event->rect());
    const QRectF source(area.topLeft() * scale, area.size() * scale);
    painter.drawImage(area, picture, source);
}

MapFrameShape::MapFrameShape(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Shape1"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void MapFrameShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

MapWindow::MapWindow(MapCatalogue &catalogue, QString mapsFolder, const OwnPosition &own,
                     MapStationSource stations, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), m_catalogue(catalogue),
      m_mapsFolder(std::move(mapsFolder)), m_ownPosition(own), m_stations(std::move(stations))
{
    setObjectName(QStringLiteral("frmMap"));
    setWindowTitle(tr("Map"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    readAsWindow(this);

    m_clock = [] { return QDateTime::currentDateTimeUtc(); };
    m_greyLine = kGreyLine.value();
    m_kilometres = kDistancesInKilometres.value();
    // Whichever window changes the unit, the labels follow.
    kDistancesInKilometres.follow(this, [this](bool on) { setKilometres(on); });
    // The grey line moves a quarter of a degree a minute.
    m_minute = new QTimer(this);
    m_minute->setObjectName(QStringLiteral("greyLineTimer"));
    m_minute->setInterval(60 * 1000);
    connect(m_minute, &QTimer::timeout, this, [this] {
        if (isVisible() && showsGreyLine())
            drawMap();
    });

    m_menu = new MapMenuBar(this);
    m_menu->setObjectName(QStringLiteral("mnuMap"));
    connect(m_menu, &MapMenuBar::triggered, this, &MapWindow::chooseMap);
    exposeMapMenuBar(m_menu);

    m_viewport = new QWidget(this);
    m_viewport->setObjectName(QStringLiteral("picOuter"));
    m_canvas = new MapCanvas(m_viewport);
    m_canvas->installEventFilter(this);

    m_ownFrame = new MapFrameShape(m_canvas);
    m_ownLabel = new QLabel(m_canvas);
    m_ownLabel->setTextFormat(Qt::PlainText);
    m_ownLabel->setText(QStringLiteral(" Me "));
    m_ownLabel->setObjectName(QStringLiteral("lblMe"));
    m_ownLabel->setFont(labelFont());
    m_ownLabel->setAutoFillBackground(true);
    QPalette white = m_ownLabel->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    m_ownLabel->setPalette(white);
    m_ownLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_ownLabel->adjustSize();
    fitShape();
}

QRect MapWindow::screenArea() const
{
    if (m_screenArea.isValid())
        return m_screenArea;
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

bool MapWindow::showsGreyLine() const
{
    return m_greyLine && greyLineEntry() >= 0;
}

int MapWindow::greyLineEntry() const
{
    return m_catalogue.currentName() == QLatin1String("World Map") ? m_catalogue.count() + 1 : -1;
}

void MapWindow::refreshMenu()
{
    QStringList entries{u' ' + tr("Maps") + u' '};
    for (const MapRow &row : m_catalogue.rows)
        entries << row.menuCaption();
    if (greyLineEntry() >= 0)
        entries << (m_greyLine ? QStringLiteral("\u2713 ") + tr("Grey line") : tr("Grey line"));
    m_menu->setEntries(entries);
    m_menu->setHighlighted(m_catalogue.currentMap + 1);
}

void MapWindow::setGreyLine(bool on)
{
    m_greyLine = on;
    kGreyLine.set(on);
    refreshMenu();
    if (m_created && isVisible())
        drawMap();
}

void MapWindow::setKilometres(bool on)
{
    m_kilometres = on;
    if (m_created && isVisible())
        drawMap();
}

void MapWindow::createWindow()
{
    refreshMenu();
    m_created = true;
    // The operator's pointer starts at the centre of the screen's usable area.
    const QRect area = screenArea();
    QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (s)
        QCursor::setPos(s, area.x() + area.width() / 2, area.y() + area.height() / 2);
}

void MapWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The menu's first entry and the title are in the program's language.
    if (event->type() != QEvent::LanguageChange || !m_created)
        return;
    createWindow();
    if (isVisible())
        showMap();
}

void MapWindow::showMap()
{
    if (!m_created || !isVisible()) {
        createWindow();
        show();
    }
    loadMap();
}

void MapWindow::loadMap()
{
    m_anchorSet = false;
    // The own station is drawn at most 89 degrees from the equator.
    const double ownLat = std::clamp(m_ownPosition.latitude, -89.0, 89.0);
    int ox = 0;
    int oy = 0;
    if (ownLat != 0 && m_ownPosition.longitude != 0)
        m_catalogue.mapToPixel(ownLat, m_ownPosition.longitude, ox, oy);
    m_own = QPoint(ox, oy);

    const MapRow *row = m_catalogue.current();
    QImage bitmap;
    if (row) {
        QImageReader reader(m_mapsFolder + u'/' + row->fileName);
        reader.setDecideFormatFromContent(true);
        bitmap = reader.read();
    }
    m_bitmap = bitmap.isNull() ? QImage() : bitmap.convertToFormat(QImage::Format_RGB32);
    m_canvas->resize(m_canvas->sizeFor(m_bitmap.size()));

    fitToScreen();
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        raise(); // the offscreen platform warns that it cannot

    setWindowTitle(row ? tr("Map") + QStringLiteral("   ") + row->name() : tr("Map"));
    drawMap();
}

void MapWindow::drawMap()
{
    for (QLabel *label : m_labels)
        delete label;
    m_labels.clear();
    m_canvas->picture = m_bitmap;
    // The night side lies on the bitmap, under everything drawn after it.
    if (showsGreyLine())
        shadeGreyLine(m_canvas->picture, subSolarPoint(m_clock()));
    if (!m_canvas->picture.isNull())
        drawStations(m_own.x(), m_own.y());
    m_canvas->update();
}

QSize MapWindow::frameOverhead() const
{
    // The frame is known once the window manager has framed the window;
    // until then the one it had the last time it was framed is the best guess.
    const QSize now = frameGeometry().size() - geometry().size();
    return now.isEmpty() ? m_frame : now;
}

void MapWindow::fitToScreen()
{
    const QSize frame = frameOverhead();
    const int menuHeight = m_menu->height();
    const QRect area = screenArea();
    const QSize map = m_canvas->size();
    // The framed window, not its client area, fits the screen's available
    // area; a map narrower than its menu (a small map on a scaled desktop)
    // leaves the menu whole, the map centred below it.
    const int contentW = std::max(map.width(), m_menu->sizeHint().width());
    const int outerW = std::min(contentW + frame.width(), area.width());
    const int outerH = std::min(map.height() + frame.height() + menuHeight, area.height());
    m_fittedFrame = frame;
    resize(std::max(1, outerW - frame.width()), std::max(1, outerH - frame.height()));
    move(area.x() + (area.width() - outerW) / 2, area.y() + (area.height() - outerH) / 2);
    layoutMap();
}

void MapWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // The window manager framed the window after it was sized: fit it again
    // with the frame it really has.
    const QSize now = frameGeometry().size() - geometry().size();
    if (now.isEmpty())
        return;
    m_frame = now;
    if (m_created && isVisible() && now != m_fittedFrame)
        fitToScreen();
}

void MapWindow::layoutMap()
{
    const int menuHeight = m_menu->height();
    m_menu->setGeometry(0, 0, width(), menuHeight);
    m_viewport->setGeometry(0, menuHeight, width(), std::max(0, height() - menuHeight));
    const QSize view = m_viewport->size();
    const QSize map = m_canvas->size();
    m_dragX = map.width() > view.width();
    m_dragY = map.height() > view.height();
    // A saved offset that leaves a gap at the far edge, or any gap at the
    // near one, no longer fits this screen: the map shows its edge again.
    const auto place = [](bool drag, int viewSize, int mapSize, qint16 &saved) {
        if (!drag)
            return (viewSize - mapSize) / 2;
        if (saved < viewSize - mapSize || saved > 0)
            saved = 0;
        return int(saved);
    };
    const int left = place(m_dragX, view.width(), map.width(), m_catalogue.mapOffsetX);
    const int top = place(m_dragY, view.height(), map.height(), m_catalogue.mapOffsetY);
    m_canvas->move(left, top);
}

QLabel *MapWindow::makeLabel(const QString &name, bool fromLabel)
{
    auto *label = new QLabel(m_canvas);
    label->setObjectName(name);
    // A callsign from a list file is never markup (an <img> would draw a
    // local file on the map).
    label->setTextFormat(Qt::PlainText);
    label->setFont(labelFont());
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    // The "From Me" label wears the desktop's button face, which may be dark:
    // the active one, as the window opens without the focus and a style may
    // shade inactive buttons otherwise.
    const QColor face =
        fromLabel ? palette().color(QPalette::Active, QPalette::Button) : QColor(Qt::white);
    p.setColor(QPalette::Window, face);
    p.setColor(QPalette::WindowText, readableTextOn(face));
    label->setPalette(p);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->hide();
    m_labels.push_back(label);
    return label;
}

void MapWindow::boxLabel(QPainter &painter, const QLabel *label)
{
    // The label lies over the canvas in widget units, the box is drawn on the
    // bitmap in map pixels.
    const double s = m_canvas->mapScale();
    const QRect g = label->geometry();
    const int left = whole(g.left() * s);
    const int top = whole(g.top() * s);
    const int width = whole(g.width() * s);
    const int height = whole(g.height() * s);
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(QPoint(left - 1, top - 1), QPoint(left + width + 1, top + height + 1)));
}

void MapWindow::drawStations(int ox, int oy)
{
    QImage &surface = m_canvas->picture;
    const int W = surface.width();
    const int H = surface.height();
    const bool ownOff = ox < 0 || ox > W || oy < 0 || oy > H;
    m_ownLabel->setVisible(!ownOff);
    m_ownFrame->setVisible(!ownOff);

    QPainter painter(&surface);
    const auto pen = [&painter](int width) {
        painter.setPen(QPen(kMapBlue, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    };
    const auto marker = [&](int x, int y) {
        pen(4);
        painter.drawPoint(x, y);
        painter.drawEllipse(QPoint(x, y), 4, 4);
        pen(2);
    };
    // Positions are worked out in map pixels; labels are widgets, placed and
    // measured in widget units.
    const double s = m_canvas->mapScale();
    const auto mapWidth = [s](const QLabel *l) { return l->width() * s; };
    const auto mapHeight = [s](const QLabel *l) { return l->height() * s; };
    const auto place = [s](QLabel *l, double left, double top) {
        l->move(whole(left / s), whole(top / s));
    };
    const std::vector<MapStationRow> rows =
        m_stations ? m_stations() : std::vector<MapStationRow>();
    // Like the drawing it follows, a map without projection leaves the
    // station pixel as the row before left it.
    int x = 0;
    int y = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        QLabel *lblCall = makeLabel(QStringLiteral("lblCall%1").arg(r + 1), false);
        QLabel *lblFrom = makeLabel(QStringLiteral("lblFrom%1").arg(r + 1), true);
        const MapStationRow &row = rows[r];
        if (!(leadingNumber(row.mapMark) > 0))
            continue;
        const auto [lat, lon] = coordinatesOf(row.latitude, row.longitude);
        m_catalogue.mapToPixel(lat, lon, x, y);
        double distance = 0;
        double azimuth = 0;
        distanceAndAzimuthIfOwnSet(m_ownPosition, lat, lon, distance, azimuth);

        const auto stationLabel = [&]() {
            lblCall->setText(u' ' + row.callsign + QStringLiteral("  ") +
                             distanceText(wholeDistance(m_ownPosition, lat, lon), m_kilometres) +
                             QStringLiteral("  ") + QString::number(qint64(azimuth)) +
                             QChar(0x00B0));
            lblCall->adjustSize();
            place(lblCall, x - mapWidth(lblCall) - 6, y - mapHeight(lblCall) / 2.0);
            boxLabel(painter, lblCall);
            lblCall->show();
        };

        if (x < 0 || y < 0 || x > W || y > H) {
            // Off the map: a short line from the own station towards it.
            const double a = radians(azimuth - 90);
            const double ex = ox + 100 * std::cos(a);
            const double ey = oy + 100 * std::sin(a);
            pen(2);
            painter.drawLine(QPointF(ox, oy), QPointF(ex, ey));
            lblCall->setText(tr("To %1").arg(row.callsign) + u' ');
            lblCall->adjustSize();
            const double top = ey >= oy ? ey + 2 : ey - 2 - mapHeight(lblCall);
            place(lblCall, ex - mapWidth(lblCall) / 2.0, top);
            boxLabel(painter, lblCall);
            lblCall->show();
        } else if (ownOff) {
            // The own station is off the map: a short line back towards it.
            const double a = radians(azimuth + 90);
            const double ex = x + 100 * std::cos(a);
            const double ey = y + 100 * std::sin(a);
            pen(2);
            painter.drawLine(QPointF(x, y), QPointF(ex, ey));
            lblFrom->setText(u' ' + tr("From Me") + u' ');
            lblFrom->adjustSize();
            place(lblFrom, ex - mapWidth(lblFrom) / 2.0, ey - mapHeight(lblFrom) - 2);
            boxLabel(painter, lblFrom);
            lblFrom->show();
            marker(x, y);
            stationLabel();
        } else {
            marker(x, y);
            painter.drawLine(QPoint(ox, oy), QPoint(x, y));
            stationLabel();
        }
    }
    // The own marker needs the strict inside; on the edge only the lines
    // start there.
    if (ox > 0 && ox < W && oy > 0 && oy < H) {
        marker(ox, oy);
        m_ownLabel->adjustSize();
        place(m_ownLabel, ox - mapWidth(m_ownLabel) - 6, oy - mapHeight(m_ownLabel) / 2.0);
        fitShape();
        m_ownLabel->raise();
    }
}

void MapWindow::setMeText(const QString &meText)
{
    m_ownLabel->setText(u' ' + meText + u' ');
    m_ownLabel->adjustSize();
    fitShape();
}

void MapWindow::fitShape()
{
    const QRect g = m_ownLabel->geometry();
    m_ownFrame->setGeometry(g.left() - 1, g.top() - 1, g.width() + 3, g.height() + 3);
}

void MapWindow::chooseMap(int entry)
{
    if (entry <= 0) {
        Q_EMIT mainWindowRequested();
        return;
    }
    if (entry == greyLineEntry()) {
        setGreyLine(!m_greyLine);
        return;
    }
    m_catalogue.storeCurrentOffsets(m_canvas->x(), m_canvas->y());
    m_catalogue.currentMap = toInt16(entry - 1);
    refreshMenu(); // the grey line is offered on the World map only
    m_catalogue.restoreCurrentOffsets();
    showMap();
}

void MapWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_minute->start();
}

void MapWindow::closeEvent(QCloseEvent *event)
{
    m_minute->stop();
    m_catalogue.storeCurrentOffsets(m_canvas->x(), m_canvas->y());
    QWidget::closeEvent(event);
    Q_EMIT closed();
}

void MapWindow::keyPressEvent(QKeyEvent *event)
{
    m_altAlone = event->key() == Qt::Key_Alt && (event->modifiers() & ~Qt::AltModifier) == 0;
    // The menu first: Escape leaves it before it closes the window.
    if (m_menu->keyPressed(event))
        return;
    if (event->modifiers() == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_F10:
            m_menu->startKeys();
            return;
        case MapWindow::kGreyLineShortcut:
            if (greyLineEntry() >= 0)
                setGreyLine(!m_greyLine);
            return;
        case Qt::Key_Escape:
            close();
            return;
        default:
            break;
        }
    }
    QWidget::keyPressEvent(event);
}

void MapWindow::keyReleaseEvent(QKeyEvent *event)
{
    // Alt alone, as in the main window, leads to the menu.
    if (event->key() == Qt::Key_Alt && m_altAlone) {
        m_altAlone = false;
        if (m_menu->keyEntry() < 0)
            m_menu->startKeys();
        else
            m_menu->stopKeys();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

bool MapWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_canvas)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_anchor = static_cast<QMouseEvent *>(event)->position().toPoint();
        m_anchorSet = true;
        return false;
    case QEvent::MouseButtonDblClick:
        close();
        return true;
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint pos = mouse->position().toPoint();
        // The first movement after a drawing only arms the drag.
        if (!m_anchorSet) {
            m_anchor = pos;
            m_anchorSet = true;
            return false;
        }
        if (!(mouse->buttons() & Qt::LeftButton))
            return false;
        const QSize view = m_viewport->size();
        const QSize map = m_canvas->size();
        // The anchor is in map pixels and the map moves with the pointer,
        // so the point under the pointer stays under it.
        if (m_dragY) {
            const int top = m_canvas->y() + pos.y() - m_anchor.y();
            if (view.height() - map.height() < top && top < 1) {
                m_canvas->move(m_canvas->x(), top);
                m_catalogue.mapOffsetY = toInt16(top);
            }
        }
        if (m_dragX) {
            const int left = m_canvas->x() + pos.x() - m_anchor.x();
            if (view.width() - map.width() < left && left < 1) {
                m_canvas->move(left, m_canvas->y());
                m_catalogue.mapOffsetX = toInt16(left);
            }
        }
        return false;
    }
    default:
        return false;
    }
}

} // namespace tarvik
