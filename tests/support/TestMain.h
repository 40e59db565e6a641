#pragma once

// Test entry point: every test program runs with HOME and the XDG folders in
// a temporary directory of its own, so no test touches the operator's files,
// keyring or another test's.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

namespace tarvik::test
{

inline void isolateEnvironment(const QString &root)
{
    const QByteArray r = root.toLocal8Bit();
    qputenv("HOME", r);
    qputenv("XDG_DATA_HOME", r + "/.local/share");
    qputenv("XDG_CONFIG_HOME", r + "/.config");
    qputenv("XDG_CACHE_HOME", r + "/.cache");
#ifdef Q_OS_WIN
    // Windows' roaming folder too, should anything look there.
    qputenv("APPDATA", r + "/AppData/Roaming");
#endif
    // Nor the operator's keyring: the session bus points nowhere, so the
    // vault keeps passwords in memory. A test with a keyring starts a bus of
    // its own and hands its address to the programs it runs; one run inside
    // such a bus says so with TARVIK_TEST_OWN_BUS.
    if (qEnvironmentVariableIsEmpty("TARVIK_TEST_OWN_BUS"))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + r + "/.no-session-bus");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        QDir().mkpath(root + QStringLiteral("/.runtime"));
        QFile::setPermissions(root + QStringLiteral("/.runtime"), QFileDevice::ReadOwner |
                                                                      QFileDevice::WriteOwner |
                                                                      QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", r + "/.runtime");
    }
}

} // namespace tarvik::test

// For tests of logic: a QCoreApplication is enough.
#define TARVIK_TEST_MAIN_CORE(TestClass)                                                           \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        QTemporaryDir home;                                                                        \
        tarvik::test::isolateEnvironment(home.path());                                             \
        QCoreApplication app(argc, argv);                                                          \
        TestClass tc;                                                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }

// For tests that make widgets (offscreen, or under with-xvfb); a test that
// links no Qt Widgets has only the one above.
#ifdef QT_WIDGETS_LIB
#include <QApplication>
#define TARVIK_TEST_MAIN_GUI(TestClass)                                                            \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        QTemporaryDir home;                                                                        \
        tarvik::test::isolateEnvironment(home.path());                                             \
        QApplication app(argc, argv);                                                              \
        TestClass tc;                                                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
#endif
