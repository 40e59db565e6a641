/*
 * Checks removeFolderTree on real folders: it deletes a folder with all its contents, but drops a
 * symbolic link without following it. The first argument is the folder to go, the second the
 * program folder, where a marker file can forbid the removal. init lays out a program folder and
 * an outside folder with known files; a test then puts what it needs at the Maps path, calls the
 * function and checks the disk as well as the result.
 */
#include "session/FolderTree.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace tarvik;

namespace
{

// QVERIFY returns from this helper alone: a failed open marks the test as failed, but the calling
// test runs on.
void writeFile(const QString &path, const QByteArray &data = "x")
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

bool pathExists(const QString &path)
{
    // Also true for a dangling link, which QFileInfo::exists reports as absent.
    return QFileInfo(path).isSymLink() || QFileInfo::exists(path);
}

} // namespace

class TestFolderTree : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test. m_maps is just a path here, not yet a folder, so a test can put a
    // folder, a link, a file or nothing there.
    void init()
    {
        m_root.reset(new QTemporaryDir);
        m_program = m_root->filePath("bin");
        QVERIFY(QDir().mkpath(m_program));
        m_maps = m_program + "/Maps";
        m_outside = m_root->filePath("outside");
        QVERIFY(QDir().mkpath(m_outside + "/inner"));
        writeFile(m_outside + "/keep.bmp", "keep");
        writeFile(m_outside + "/inner/deep.bmp", "deep");
    }

    void removesWholeTreeButNoLinkTarget()
    {
#ifdef Q_OS_WIN
        QSKIP("QFile::link makes a .lnk shortcut on Windows, not a symbolic link");
#endif
        QVERIFY(QDir().mkpath(m_maps + "/sub/deeper"));
        writeFile(m_maps + "/World Map.bmp");
        writeFile(m_maps + "/.hidden");
        writeFile(m_maps + "/sub/deeper/file");
        writeFile(m_maps + "/sub/readonly.bmp");
        QFile::setPermissions(m_maps + "/sub/readonly.bmp", QFileDevice::ReadOwner);
        // Without write permission on this folder an ordinary Unix user cannot delete the file in
        // it, so the removal has to give the permission back first.
        QFile::setPermissions(m_maps + "/sub/deeper",
                              QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        QVERIFY(QFile::link(m_outside, m_maps + "/folder link"));
        QVERIFY(QFile::link(m_outside + "/keep.bmp", m_maps + "/sub/file link"));
        QVERIFY(QFile::link(m_root->filePath("nothing"), m_maps + "/dangling"));

        QVERIFY(removeFolderTree(m_maps, m_program));

        QVERIFY(!pathExists(m_maps));
        QVERIFY(QFileInfo::exists(m_outside + "/keep.bmp"));
        QVERIFY(QFileInfo::exists(m_outside + "/inner/deep.bmp"));
        QFile keep(m_outside + "/keep.bmp");
        QVERIFY(keep.open(QIODevice::ReadOnly));
        QCOMPARE(keep.readAll(), QByteArray("keep"));
    }

    void closedSubfolderRemoved()
    {
        QVERIFY(QDir().mkpath(m_maps + "/closed"));
        writeFile(m_maps + "/closed/file");
        // No permissions at all: an ordinary user cannot even list the folder until it is opened
        // up again.
        QFile::setPermissions(m_maps + "/closed", QFileDevice::Permissions());
        QVERIFY(removeFolderTree(m_maps, m_program));
        QVERIFY(!pathExists(m_maps));
    }

    void folderThatIsALinkLosesOnlyTheLink()
    {
#ifdef Q_OS_WIN
        QSKIP("QFile::link makes a .lnk shortcut on Windows, not a symbolic link");
#endif
        QVERIFY(QFile::link(m_outside, m_maps));
        // The trailing slash matters: on Unix a path ending in one resolves to the link's target,
        // not to the link itself.
        QVERIFY(removeFolderTree(m_maps + "/", m_program));
        QVERIFY(!pathExists(m_maps));
        QVERIFY(QFileInfo::exists(m_outside + "/inner/deep.bmp"));
    }

    void developmentMarkerKeepsEverything()
    {
        QVERIFY(QDir().mkpath(m_maps));
        writeFile(m_maps + "/World Map.bmp");
        // Empty, since the file's presence alone counts.
        writeFile(m_program + "/" + kDevelopmentMarkerFileName, "");
        QVERIFY(developmentMarkerPresent(m_program));
        QVERIFY(!removeFolderTree(m_maps, m_program));
        QVERIFY(QFileInfo::exists(m_maps + "/World Map.bmp"));
    }

    void missingFolderIsNothingToDo()
    {
        QVERIFY(removeFolderTree(m_maps, m_program));
        QVERIFY(QFileInfo::exists(m_program));
    }

    void plainFileIsLeftAlone()
    {
        writeFile(m_maps, "not a folder");
        QVERIFY(!removeFolderTree(m_maps, m_program));
        QVERIFY(QFileInfo(m_maps).isFile());
    }

private:
    std::unique_ptr<QTemporaryDir> m_root;
    QString m_program;
    QString m_maps;
    QString m_outside;
};

TARVIK_TEST_MAIN_CORE(TestFolderTree)
#include "TestFolderTree.moc"
