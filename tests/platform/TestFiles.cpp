#include "platform/AtomicFile.h"
#include "platform/DataFolder.h"
#include "platform/SafeFileName.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

using namespace tarvik;

class TestFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void safeNames_data()
    {
        QTest::addColumn<QString>("callsign");
        QTest::addColumn<bool>("safe");
        QTest::newRow("plain") << "DL0ABC" << true;
        QTest::newRow("slashed zero") << QString::fromUtf8("DLØABC") << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("dotdot") << ".." << false;
        QTest::newRow("parent path") << "../x" << false;
        QTest::newRow("slash") << "a/b" << false;
        QTest::newRow("backslash") << "a\\b" << false;
        QTest::newRow("newline") << "a\nb" << false;
        QTest::newRow("nul") << QString(QChar(0)) << false;
    }
    void safeNames()
    {
        QFETCH(QString, callsign);
        QFETCH(bool, safe);
        QCOMPARE(callsignFileName(callsign).has_value(), safe);
    }
    void atomicWriteReplacesWhole()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("x.dat");
        QVERIFY(writeFileAtomically(path, "old"));
        QVERIFY(writeFileAtomically(path, "new content"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("new content"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"x.dat"});
    }
    void atomicWriteFailureKeepsOldFile()
    {
        if (geteuid() == 0)
            QSKIP("root writes into read-only folders");
        QTemporaryDir dir;
        const QString path = dir.filePath("x.dat");
        QVERIFY(writeFileAtomically(path, "old"));
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        QString error;
        QVERIFY(!writeFileAtomically(path, "new", &error));
        QVERIFY(!error.isEmpty());
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("old"));
    }
    void atomicWriteIntoMissingFolderFails()
    {
        QTemporaryDir dir;
        QVERIFY(writeFileAtomically(dir.filePath("plain"), "x"));
        QString error;
        QVERIFY(!writeFileAtomically(dir.filePath("plain/x.dat"), "new", &error));
        QVERIFY(!error.isEmpty());
    }
    void dataFolderFollowsXdg()
    {
        QCOMPARE(dataFolder(), qEnvironmentVariable("XDG_DATA_HOME") + "/Tarvik");
    }
};

TARVIK_TEST_MAIN_CORE(TestFiles)
#include "TestFiles.moc"
