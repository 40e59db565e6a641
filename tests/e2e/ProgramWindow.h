#pragma once

// What the end-to-end tests share to run a real program and look at its
// windows: a private home for it, xdotool, and the X server's picture of a
// window.

#include <QImage>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace tarvik::test
{

// The build tree the programs under test lie in (bin/tarvik, bin/tarvik-cli,
// tests/support/fake-callbook-server).
QString binaryDir();

// The test's environment with HOME and the XDG folders inside home, and the
// X server's platform.
QProcessEnvironment privateEnvironment(const QString &home);

// Runs xdotool; its standard output, trimmed (empty when it does not end
// within 10 s).
QString xdotool(const QStringList &args);

// The ids of the visible windows whose name matches the pattern.
QStringList visibleWindows(const QString &namePattern);

// The window's content as the X server shows it.
QImage windowShot(const QString &window);

bool sameRgb(QRgb a, QRgb b);

// Client row of the black line under the main window's header labels (-1
// when none is found); the menu bar lies above it, so everything else is
// placed from it.
int headerLineY(const QImage &image);

} // namespace tarvik::test
