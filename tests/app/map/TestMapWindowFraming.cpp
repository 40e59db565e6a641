// The map window's first opening under a real X server and window manager:
// the framed window, not only its client area, fits the screen's available
// area, so the map's bottom edge can be seen, and the pointer starts at the
// centre of that area.

#include "CatalogueWithCurrent.h"
#include "app/map/MapMenuBar.h"
#include "app/map/MapWindow.h"
#include "support/TestMain.h"

#include <QCursor>
#include <QImage>
#include <QScreen>
#include <QTemporaryDir>

// Last: Xlib's macros clash with Qt's names.
#include "support/X11WindowManager.h"

using namespace tarvik;
using namespace tarvik::test;

namespace
{

// The frame the window manager has put around a window is known.
bool framed(const QWidget &w)
{
    return w.isVisible() && w.frameGeometry().size() != w.geometry().size();
}

} // namespace

class TestMapWindowFraming : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_maps;
    WindowManager m_wm;

    MapCatalogue catalogue(const QString &current) const
    {
        return catalogueWithCurrent(m_maps, current);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
        QVERIFY(m_wm.start());
        QVERIFY(m_dir.isValid());
        m_maps = m_dir.filePath("Maps");
        QVERIFY(QDir().mkpath(m_maps));
        // Larger than the 1600 x 1200 screen both ways, and one that fits.
        QImage big(2400, 1500, QImage::Format_RGB32);
        big.fill(Qt::white);
        QVERIFY(big.save(m_maps + "/Big Map.bmp", "BMP"));
        QImage small(500, 300, QImage::Format_RGB32);
        small.fill(Qt::white);
        QVERIFY(small.save(m_maps + "/Small Map.bmp", "BMP"));
    }

    void framedWindowFitsTheScreen_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("large map opened first, frame not yet known") << "Big Map"
                                                                     << "Small Map";
        QTest::newRow("small map first, large one with the frame known") << "Small Map"
                                                                         << "Big Map";
    }
    void framedWindowFitsTheScreen()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        MapCatalogue c = catalogue(first);
        OwnPosition own;
        MapWindow w(c, m_maps, own, {});
        const QRect area = w.screen()->availableGeometry();
        QCursor::setPos(w.screen(), area.topLeft() + QPoint(5, 5));
        w.showMap();
        QVERIFY(waitUntil([&] { return framed(w); }));

        const std::function<bool()> fits = [&]() {
            const QRect outer = w.frameGeometry();
            const QSize map = w.canvas()->size();
            const bool large = map.width() > area.width();
            return area.contains(outer) &&
                   (large ? outer.size() == area.size()
                          : w.size() == map + QSize(0, w.mapMenuBar()->height()));
        };
        // The window manager may settle the frame after the first fit.
        QVERIFY2(waitUntil(fits), qPrintable(QString("frame %1,%2 %3x%4 in %5x%6")
                                                 .arg(w.frameGeometry().x())
                                                 .arg(w.frameGeometry().y())
                                                 .arg(w.frameGeometry().width())
                                                 .arg(w.frameGeometry().height())
                                                 .arg(area.width())
                                                 .arg(area.height())));
        // The pointer was moved to the centre when the window was created.
        QCOMPARE(QCursor::pos(), area.topLeft() + QPoint(area.width() / 2, area.height() / 2));
        // The viewport's last row, where the map's bottom edge is dragged to,
        // is on the screen.
        const QWidget *view = w.viewport();
        QVERIFY(view->mapToGlobal(QPoint(0, view->height() - 1)).y() <= area.bottom());

        w.chooseMap(c.rows[0].name() == second ? 1 : 2);
        QCOMPARE(c.currentName(), second);
        QVERIFY(waitUntil(fits));
        w.close();
    }
};

TARVIK_TEST_MAIN_GUI(TestMapWindowFraming)
#include "TestMapWindowFraming.moc"
