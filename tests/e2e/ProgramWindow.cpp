/*
 * Window ids found by name through xdotool are decimal text, which the screen grab turns into an
 * image for the pixel checks.
 */
#include "ProgramWindow.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>

#include <algorithm>

namespace tarvik::test
{

QString binaryDir()
{
    // Unset gives an empty string, so callers' paths would start at the root, as "/bin/tarvik".
    return qEnvironmentVariable("TARVIK_BINARY_DIR");
}

QProcessEnvironment privateEnvironment(const QString &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);
    // Inherited XDG values would otherwise win over HOME.
    env.insert("XDG_DATA_HOME", home + "/.local/share");
    env.insert("XDG_CONFIG_HOME", home + "/.config");
    env.insert("XDG_CACHE_HOME", home + "/.cache");
    env.insert("QT_QPA_PLATFORM", "xcb");
    return env;
}

QString xdotool(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    // Also false when xdotool cannot start; the exit code is not read.
    if (!p.waitForFinished(10000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

QStringList visibleWindows(const QString &namePattern)
{
    return xdotool({"search", "--onlyvisible", "--name", namePattern})
        .split(u'\n', Qt::SkipEmptyParts);
}

QImage windowShot(const QString &window)
{
    // Text that is no number becomes 0, for which Qt grabs the whole screen.
    return QGuiApplication::primaryScreen()->grabWindow(window.toULongLong()).toImage();
}

bool sameRgb(QRgb a, QRgb b)
{
    // Alpha is masked off: 0xFF000000 equals 0x00000000.
    return (a & 0xFFFFFF) == (b & 0xFFFFFF);
}

int headerLineY(const QImage &image)
{
    const auto blackIn = [&image](int y) {
        int black = 0;
        for (int x = 5; x < 300 && x < image.width(); ++x)
            black += sameRgb(image.pixel(x, y), qRgb(0, 0, 0)) ? 1 : 0;
        return black;
    };
    // The header's line has painted rows above and below it: a window not
    // painted yet is black all over and has no such line.
    for (int y = 20; y + 4 < std::min(image.height(), 200); ++y) {
        // At most 295 pixels are counted, so an image under 256 wide never matches.
        if (blackIn(y) > 250 && blackIn(y - 2) < 50 && blackIn(y + 4) < 50)
            return y;
    }
    return -1;
}

} // namespace tarvik::test
