// The update check: the marker and the version text after it, the plain
// text comparison, the prompt and its buttons, and the time limit of the
// blocking fetch.

#include "FakeCallbookServer.h"
#include "integration/FetchText.h"
#include "integration/UpdateCheck.h"
#include "lookup/Fetch.h"
#include "lookup/ServiceHosts.h"
#include "prefs/SettingsStore.h"
#include "support/TestMain.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTcpServer>

using namespace tarvik;
using namespace tarvik::test;
using Service = FakeCallbookServer::Service;

// Checks the update check from the text of a page up to the prompt's buttons. The first tests feed
// page text straight to webVersionText and isNewerVersion; the later ones let checkForUpdate or
// fetchText read from a local server. checkForUpdate blocks until the fetch is over and then
// returns a prompt or null, so request counts and elapsed time can be read as soon as it returns.
// The opener passed to it stands in for the browser and records what would have been opened.
// Versions are compared as text and not as numbers, which decides several of the expected results.
class TestUpdateCheck : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void versionTextAndComparison_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("version"); // "-" for no marker
        QTest::addColumn<bool>("newer");
        // clang-format off
        QTest::newRow("same version") << "<p>Tarvik ver 3.12</p>" << "3.12" << false;
        QTest::newRow("next minor") << "<p>Tarvik ver 3.13</p>" << "3.13" << true;
        // One character after the marker is skipped and up to four are taken, so the blank belongs
        // to the version and "beta" is lost. As text "3.2 " is newer than "3.12", because '2'
        // sorts after '1' at the third character.
        QTest::newRow("3.2 beta") << "Tarvik ver 3.2 beta" << "3.2 " << true;
        // Older because '0' sorts before '1' at the third character.
        QTest::newRow("older") << "Tarvik ver 3.09" << "3.09" << false;
        QTest::newRow("first of two markers") << "Tarvik ver 3.11 ... Tarvik ver 9.99" << "3.11" << false;
        QTest::newRow("lower-case marker") << "tarvik ver 4.00" << "-" << false;
        // Fewer than four characters are accepted as they are, and "4" is newer than "3.12" by its
        // first character.
        QTest::newRow("page ends early") << "Tarvik ver 4" << "4" << true;
        // The marker is there, so the result is an empty text and not a missing one. An empty text
        // sorts before every version and so is not newer.
        QTest::newRow("nothing after marker") << "Tarvik ver" << "" << false;
        QTest::newRow("any character skipped") << "Tarvik ver:3.20" << "3.20" << true;
        // clang-format on
    }

    void versionTextAndComparison()
    {
        QFETCH(QString, page);
        QFETCH(QString, version);
        QFETCH(bool, newer);
        const std::optional<QString> found = webVersionText(page);
        // A missing marker gives no value at all, which the rows must tell apart from the empty
        // text; hence the "-". There is then nothing to compare.
        if (version == QLatin1String("-")) {
            QVERIFY(!found);
            return;
        }
        QVERIFY(found);
        QCOMPARE(*found, version);
        QCOMPARE(isNewerVersion(*found), newer);
    }

    // The expected results in the tables of this class are worked out against 3.12, so a new
    // program version means going through those rows as well.
    void ownVersionIsProgramVersion() { QCOMPARE(ownVersionText(), QStringLiteral("3.12")); }

    void checkAgainstSite_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QString>("prompted"); // empty: no prompt
        // clang-format off
        QTest::newRow("3.12") << QByteArray("<html><body>Tarvik ver 3.12</body></html>") << QString();
        QTest::newRow("3.13") << QByteArray("<html><body>Tarvik ver 3.13</body></html>") << QStringLiteral("3.13");
        QTest::newRow("3.2 beta") << QByteArray("<b>Tarvik ver 3.2 beta</b>") << QStringLiteral("3.2 ");
        // The first marker decides: 3.12 is the program's own version, and the 3.99 after it is
        // not looked at.
        QTest::newRow("two markers") << QByteArray("Tarvik ver 3.12 and later Tarvik ver 3.99") << QString();
        QTest::newRow("lower case") << QByteArray("tarvik ver 4.00") << QString();
        QTest::newRow("empty page") << QByteArray() << QString();
        // clang-format on
    }

    void checkAgainstSite()
    {
        QFETCH(QByteArray, page);
        QFETCH(QString, prompted);
        FakeCallbookServer site;
        QVERIFY(site.start());
        site.serve(Service::Maker, "/", page);
        // The maker's host comes from the settings store, as at start-up.
        site.writeHosts(*openSettingsStore());
        QWidget mainWindow;
        mainWindow.setGeometry(150, 120, 600, 400);
        mainWindow.show();
        QList<QUrl> opened;
        // The prompt is destroyed after it closes, and the QPointer lets the test see that without
        // touching a dead object.
        QPointer<UpdatePrompt> prompt =
            checkForUpdate(readServiceHosts().maker, &mainWindow, [&](const QUrl &url) {
                opened.append(url);
                return true;
            });
        QCOMPARE(site.requestCount(Service::Maker, "/"), 1);
        if (prompted.isEmpty()) {
            QVERIFY(!prompt);
            // A null result alone would not show a prompt that was made and left behind as a child
            // of the main window.
            QVERIFY(mainWindow.findChildren<UpdatePrompt *>().isEmpty());
            return;
        }
        QVERIFY(prompt);
        QVERIFY(prompt->isVisible());
        QCOMPARE(prompt->windowTitle(), QStringLiteral("Tarvik"));
        QCOMPARE(prompt->size(), QSize(360, 197));
        // For a top-level window pos() includes the frame, so it is compared with the main
        // window's frame and not with its inner geometry.
        QCOMPARE(prompt->pos(), mainWindow.frameGeometry().topLeft());
        QVERIFY(prompt->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(prompt->testAttribute(Qt::WA_ShowWithoutActivating));
        const auto *label = prompt->findChild<QLabel *>(QStringLiteral("Label1"));
        QVERIFY(label);
        // The version goes in exactly as cut from the page: for the beta row the line ends in "3.2
        // ?", blank included.
        QCOMPARE(label->text(), QStringLiteral("A new version of Tarvik is available.\r\n\r\n"
                                               "Download Tarvik ") +
                                    prompted + u'?');
        // Yes opens the download page on the same host and closes the prompt.
        auto *yes = prompt->findChild<QPushButton *>(QStringLiteral("cmdYes"));
        QVERIFY(yes);
        yes->click();
        QCOMPARE(opened,
                 QList<QUrl>{QUrl(site.host(Service::Maker) + "/_mgxroot/page_10730.html")});
        // The prompt goes away through the event loop and not within click(), hence the retry.
        QTRY_VERIFY(!prompt);
    }

    void noClosesWithoutOpening()
    {
        FakeCallbookServer site;
        QVERIFY(site.start());
        site.serve(Service::Maker, "/", "Tarvik ver 4.00");
        QWidget mainWindow;
        mainWindow.show();
        int opened = 0;
        QPointer<UpdatePrompt> prompt =
            checkForUpdate(site.host(Service::Maker), &mainWindow, [&](auto &) {
                ++opened;
                return true;
            });
        QVERIFY(prompt);
        QVERIFY(QTest::qWaitForWindowExposed(prompt));
        prompt->findChild<QPushButton *>(QStringLiteral("cmdNo"))->click();
        QTRY_VERIFY(!prompt);
        QCOMPARE(opened, 0);
    }

    void emptyHostSkipsSilently()
    {
        QWidget mainWindow;
        QVERIFY(!checkForUpdate(QString(), &mainWindow, [](auto &) { return true; }));
    }

    // A site that sends half its page and then nothing ends the check at
    // the limit, with what arrived (here without the marker): no prompt.
    void stalledSiteEndsAtLimit_data()
    {
        QTest::addColumn<QByteArray>("behaviour");
        QTest::newRow("stall") << QByteArray("stall");
        QTest::newRow("drip") << QByteArray("drip:200");
    }

    void stalledSiteEndsAtLimit()
    {
        QFETCH(QByteArray, behaviour);
        FakeCallbookServer site;
        QVERIFY(site.start());
        // The marker stands behind 400 blanks in a page of 415 bytes, so the first half holds no
        // part of it. Had the whole page been read, 3.13 would have brought up a prompt, so its
        // absence shows that the fetch was cut short.
        site.serve(Service::Maker, "/", QByteArray(400, ' ') + "Tarvik ver 3.13");
        site.setBehaviour(Service::Maker, "/",
                          *FakeCallbookServer::Behaviour::fromText(QString::fromLatin1(behaviour)));
        // The limits are shared by the whole program. They are put back before the first check
        // that follows the fetch, because a failing check returns at once and would leave 800 ms
        // to the later tests.
        const NetworkLimits saved = NetworkLimits::current();
        NetworkLimits shortened = saved;
        shortened.updateCheckMs = 800;
        NetworkLimits::setForTests(shortened);
        QWidget mainWindow;
        QElapsedTimer clock;
        clock.start();
        const bool prompted =
            checkForUpdate(site.host(Service::Maker), &mainWindow, [](auto &) { return true; });
        const qint64 took = clock.elapsed();
        NetworkLimits::setForTests(saved);
        QVERIFY(!prompted);
        QCOMPARE(site.requestCount(Service::Maker, "/"), 1);
        // The lower bound shows that the check did wait for the limit, with 50 ms to spare for a
        // timer that fires early. The upper one leaves room for a slow machine.
        QVERIFY2(took >= 750 && took < 3000, qPrintable(QString::number(took)));
    }

    void unreachableSiteGivesEmptyText()
    {
        QTcpServer closed;
        // Listening without a port number lets the system pick a free one. Once the server is
        // closed nothing answers there, so the connection is refused instead of running into a
        // time limit.
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        QCOMPARE(fetchText(QStringLiteral("http://127.0.0.1:%1/").arg(port)), QString());
    }

    void fetchDecodesWindows1252()
    {
        FakeCallbookServer site;
        QVERIFY(site.start());
        // Byte 0x80 is the euro sign in Windows-1252 but a control character in Latin-1, so it
        // tells the two apart; 0xe9 is the same letter in both.
        site.serve(Service::Maker, "/", QByteArray("caf\xe9 \x80"));
        QCOMPARE(fetchText(site.host(Service::Maker) + "/"), QStringLiteral("café €"));
        // No status code is looked at: an error page's text counts too.
        site.setBehaviour(Service::Maker, "/", FakeCallbookServer::Behaviour::httpStatus(500));
        QVERIFY(fetchText(site.host(Service::Maker) + "/").contains(QStringLiteral("500")));
        // Nothing but the web is ever read.
        QCOMPARE(fetchText(QStringLiteral("file:///etc/hostname")), QString());
    }
};

TARVIK_TEST_MAIN_GUI(TestUpdateCheck)
#include "TestUpdateCheck.moc"
