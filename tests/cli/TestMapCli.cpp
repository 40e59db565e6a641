/*
 * Starts the built command-line program once per table row with its map command and compares the
 * exit code and the exact standard output, so a refused request must also leave that output empty.
 */
#include "support/TestMain.h"

#include <QProcess>

class TestMapCli : public QObject
{
    Q_OBJECT

    static QString cli()
    {
        return qEnvironmentVariable("TARVIK_BINARY_DIR") +
               QStringLiteral("/bin/tarvik-cli" TARVIK_EXE_SUFFIX);
    }

private Q_SLOTS:
    void map_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("output");
        // clang-format off
        QTest::newRow("world") << QStringList{"World Map", "45", "-90"} << 0 << "712 317\n";
        // The name arrives as two arguments here, as an unquoted shell command would pass it; the
        // last two arguments are the coordinates.
        QTest::newRow("name in words") << QStringList{"Europe", "Map", "52.5", "13.4"} << 0 << "666 681\n";
        // -175 lies further west than -90, yet its first number is larger (2465 against 712): the
        // map's seam falls between them.
        QTest::newRow("wraps") << QStringList{"World Map", "60", "-175"} << 0 << "2465 193\n";
        QTest::newRow("no projection: no such map") << QStringList{"Moon Map", "1", "2"} << 4 << "";
        QTest::newRow("no name") << QStringList{"45", "-90"} << 2 << "";
        QTest::newRow("not a number") << QStringList{"World Map", "45", "west"} << 2 << "";
        QTest::newRow("option") << QStringList{"World Map", "45", "-90", "--x"} << 2 << "";
        // clang-format on
    }
    void map()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, output);
        QProcess p;
        p.start(cli(), QStringList{"map"} + args);
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), status);
        QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()), output);
    }
};

TARVIK_TEST_MAIN_CORE(TestMapCli)
#include "TestMapCli.moc"
