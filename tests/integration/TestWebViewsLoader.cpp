// Loading the web-view plug-in when it cannot be had: no file, a file that
// is no library, a Qt plug-in that is not ours. Each gives no views and a
// reason, and none maps the web engine. (The plug-in itself loads in the
// street-view and log-in tests.)

#include "integration/WebViewsLoader.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>

using namespace tarvik;

namespace
{

bool webEngineMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngine");
}

} // namespace

class TestWebViewsLoader : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void folderBesideTheProgram()
    {
        QCOMPARE(webViewsFolder(), QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                                   QStringLiteral("/../" TARVIK_PLUGIN_SUBDIR)));
    }

    void unavailable_data()
    {
        QTest::addColumn<QString>("content"); // what lies where the plug-in should
        QTest::addColumn<QString>("reason");  // a word of the reason given
        QTest::newRow("no file") << QString() << "missing";
        QTest::newRow("not a library") << "text"
                                       << "libtarvik_webviews.so";
        QTest::newRow("another plug-in") << "gif"
                                         << "not the web-view plug-in";
    }

    void unavailable()
    {
        QFETCH(QString, content);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("libtarvik_webviews.so"));
        if (content == QLatin1String("text")) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a library\n");
        } else if (content == QLatin1String("gif")) {
            const QString gif = QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                                QStringLiteral("/imageformats/libqgif.so");
            QVERIFY2(QFile::copy(gif, file), qPrintable(gif));
        }
        QString error;
        QVERIFY(!loadWebViews(&error, folder.path()));
        QVERIFY2(error.contains(reason), qPrintable(error));
        QVERIFY(!webEngineMapped());
    }

    void statusLineText()
    {
        QCOMPARE(webViewsMissingMessage(), QStringLiteral("The web view could not be loaded"));
    }
};

TARVIK_TEST_MAIN_GUI(TestWebViewsLoader)
#include "TestWebViewsLoader.moc"
