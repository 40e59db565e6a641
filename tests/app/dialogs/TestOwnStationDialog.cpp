// The first start's own-station window and the rules around it: the window
// only reads its boxes and says what the operator chose (Save with the
// callsign and the position, or Skip, Escape, closing); it is asked for
// while the own station is unset and until it was once answered or
// skipped; what it gives goes into the settings and the lists' own position.

#include "app/OwnPositionLookup.h"
#include "app/dialogs/OwnStationDialog.h"
#include "geo/DistanceAndAzimuth.h"
#include "platform/Numbers.h"
#include "prefs/SettingsStore.h"
#include "session/AppState.h"
#include "session/OwnStation.h"
#include "support/TestMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

using namespace tarvik;

// Drives the own-station window as an operator would, with key presses and clicks on boxes found
// by object name, and counts its signals with spies made afresh for each case. A case ends with
// the window gone, since cleanup waits until it has deleted itself. The last two cases leave the
// window alone: they check the rule that decides whether to ask, which reads the settings and a
// flag in the settings store, and the call that writes an answer into the state. A position of 0,
// 0 stands for no position throughout.
class TestOwnStationDialog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // No parent owns the window: it deletes itself once closed, which is why m_dialog is a
        // QPointer that turns null on its own. The spies are connected before show(), so a signal
        // sent while the window opens would be counted too.
        m_dialog = new OwnStationDialog;
        m_chosen = std::make_unique<QSignalSpy>(m_dialog.data(), &OwnStationDialog::chosen);
        m_skipped = std::make_unique<QSignalSpy>(m_dialog.data(), &OwnStationDialog::skipped);
        m_lookups =
            std::make_unique<QSignalSpy>(m_dialog.data(), &OwnStationDialog::lookupRequested);
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
    }
    void cleanup()
    {
        // Cases that save or skip have closed the window already, and m_dialog is then null.
        // Closing one that is still open counts as skipping, which no longer matters because the
        // case has made its checks.
        if (m_dialog)
            m_dialog->close();
        // The deletion is left to the event loop, so a plain check straight after close() would
        // come too early. Waiting also keeps one case's window from living on into the next.
        QTRY_VERIFY(m_dialog.isNull());
    }

    void opensEmpty()
    {
        QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Your station"));
        for (const char *name : {"txtCall", "txtLat", "txtLon", "txtGrid"})
            QCOMPARE(box(name)->text(), QString());
        QCOMPARE(label("lblProblem")->text(), QString());
        // The look-up goes by callsign, so an empty box leaves nothing to ask for;
        // lookupAndItsAnswers sees the button come alive after typing.
        QVERIFY(!button("cmdLookUp")->isEnabled());
        QVERIFY(button("cmdSave")->isDefault());
    }

    void ways_data()
    {
        QTest::addColumn<QString>("callsign");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("box2");
        QTest::addColumn<QString>("typed2");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        // clang-format off
        QTest::newRow("a locator") << "k1own" << "txtGrid" << "FN31pq" << "" << "" << 41.6875 << -72.70833333333333;
        // The last two digits narrow FN31pq to a tenth each way. Its corner is 41.66667, -72.75;
        // the 4 adds 4/120 degree of longitude, the 5 adds 5/240 of latitude, and half a step more
        // reaches the centre: -72.75 + 0.03333 + 0.00417 = -72.7125 and 41.66667 + 0.02083 +
        // 0.00208 = 41.68958.
        QTest::newRow("an 8-character locator") << "k1own" << "txtGrid" << "FN31pq45" << "" << "" << 41.68958333333333 << -72.7125;
        QTest::newRow("latitude and longitude") << "dl1abc" << "txtLat" << "48,137" << "txtLon" << "11.576E" << 48.137 << 11.576;
        QTest::newRow("south and west") << "lu1abc" << "txtLat" << "34.6S" << "txtLon" << "58.4W" << -34.6 << -58.4;
        // With no position typed Save still succeeds and reports 0, 0, the pair that
        // ownPositionUnset takes as not set.
        QTest::newRow("a callsign alone") << "k1own" << "" << "" << "" << "" << 0.0 << 0.0;
        // clang-format on
    }
    // Save gives the callsign (upper case as typed) and the position the
    // boxes hold, once; the window closes.
    void ways()
    {
        QFETCH(QString, callsign);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, box2);
        QFETCH(QString, typed2);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        // The fetched string box hides the method of that name, hence this->. Key presses make a
        // line edit send textEdited as an operator's typing does, which setText would not.
        QTest::keyClicks(this->box("txtCall"), callsign);
        if (!box.isEmpty())
            QTest::keyClicks(this->box(qPrintable(box)), typed);
        if (!box2.isEmpty())
            QTest::keyClicks(this->box(qPrintable(box2)), typed2);
        QCOMPARE(label("lblProblem")->text(), QString());
        QTest::mouseClick(button("cmdSave"), Qt::LeftButton);
        QCOMPARE(m_chosen->count(), 1);
        // Save closes the window as well, and that close must not be reported as a skip on top of
        // the answer.
        QCOMPARE(m_skipped->count(), 0);
        const QList<QVariant> args = m_chosen->first();
        QCOMPARE(args[0].toString(), callsign.toUpper());
        // Compared as text, so the digits have to agree as written; QCOMPARE on two doubles lets a
        // tiny difference pass.
        QCOMPARE(numberText(args[1].toDouble()), numberText(latitude));
        QCOMPARE(numberText(args[2].toDouble()), numberText(longitude));
        QTRY_VERIFY(m_dialog.isNull());
    }

    // A box that holds no position keeps the window open and says why.
    void saveRefusedWhileABoxIsWrong_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("problem");
        QTest::newRow("latitude 95") << "txtLat"
                                     << "95"
                                     << "The latitude must be from -90 to 90";
        QTest::newRow("longitude a word") << "txtLon"
                                          << "east"
                                          << "The longitude is not a number (-72.7 or 72.7W)";
        QTest::newRow("locator of 5") << "txtGrid"
                                      << "FN31p"
                                      << "A locator reads like FN31, FN31pq or FN31pq45";
    }
    void saveRefusedWhileABoxIsWrong()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, problem);
        QTest::keyClicks(this->box("txtCall"), QStringLiteral("k1own"));
        // The text is set whole because typing FN31p would pass through FN31, a valid locator that
        // sets a position. setText sends textChanged but not textEdited, so the locator box gets
        // the signal of an operator's edit by hand.
        this->box(qPrintable(box))->setText(typed);
        if (box == QLatin1String("txtGrid"))
            Q_EMIT this->box("txtGrid")->textEdited(typed);
        QCOMPARE(label("lblProblem")->text(), problem);
        QTest::mouseClick(button("cmdSave"), Qt::LeftButton);
        // A refused Save is neither an answer nor a skip: no signal goes out, and the operator can
        // still put the box right.
        QCOMPARE(m_chosen->count(), 0);
        QCOMPARE(m_skipped->count(), 0);
        QVERIFY(m_dialog->isVisible());
    }

    void skipping_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("Skip") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("closing the window") << 2;
    }
    // Skipping says so once, whichever way, and gives nothing typed.
    void skipping()
    {
        QFETCH(int, how);
        // Something is typed first so that there is an answer to lose: the callsign must not come
        // out through chosen.
        QTest::keyClicks(box("txtCall"), QStringLiteral("k1own"));
        if (how == 0)
            QTest::mouseClick(button("cmdSkip"), Qt::LeftButton);
        else if (how == 1)
            QTest::keyClick(m_dialog, Qt::Key_Escape);
        else
            m_dialog->close();
        // The Skip button both reports and closes, so the close that follows it must not report a
        // second time.
        QCOMPARE(m_skipped->count(), 1);
        QCOMPARE(m_chosen->count(), 0);
        QTRY_VERIFY(m_dialog.isNull());
    }

    // The lookup asks by the callsign box's text; its answer fills the
    // boxes, and one without a position leaves them as they were.
    void lookupAndItsAnswers()
    {
        QTest::keyClicks(box("txtCall"), QStringLiteral("k1tvk"));
        QVERIFY(button("cmdLookUp")->isEnabled());
        QTest::mouseClick(button("cmdLookUp"), Qt::LeftButton);
        QCOMPARE(m_lookups->count(), 1);
        QCOMPARE(m_lookups->first().at(0).toString(), QStringLiteral("K1TVK"));

        // The last member is false for an answer with a position. The locator box is not part of
        // the answer: it follows from the two numbers, here FN31qr.
        m_dialog->showLookupAnswer(
            {QStringLiteral("eHam  (Login required)"), 41.7123, -72.6081, false});
        QCOMPARE(label("lblLookupStatus")->text(), QStringLiteral("eHam  (Login required)"));
        QCOMPARE(box("txtLat")->text(), QStringLiteral("41.7123"));
        QCOMPARE(box("txtLon")->text(), QStringLiteral("-72.6081"));
        QCOMPARE(box("txtGrid")->text(), QStringLiteral("FN31qr"));

        // Here the last member is true: there is no position, and the 0, 0 beside it must not
        // reach the boxes. Only the status line changes, so Save still gives the numbers of the
        // first answer.
        m_dialog->showLookupAnswer(
            {QStringLiteral("no position for K1TVK on eHam (not found)"), 0, 0, true});
        QCOMPARE(label("lblLookupStatus")->text(),
                 QStringLiteral("no position for K1TVK on eHam (not found)"));
        QCOMPARE(box("txtLat")->text(), QStringLiteral("41.7123"));
        QTest::mouseClick(button("cmdSave"), Qt::LeftButton);
        QCOMPARE(m_chosen->count(), 1);
        QCOMPARE(m_chosen->first().at(1).toDouble(), 41.7123);
        QCOMPARE(m_chosen->first().at(2).toDouble(), -72.6081);
    }

    // Asked while unset, once; a callsign or a position alone is the
    // station set up (as Setup would leave it) and asks nothing.
    void whenItAsks_data()
    {
        QTest::addColumn<QString>("callsign");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<bool>("askedBefore");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<bool>("positionUnset");
        // clang-format off
        QTest::newRow("first start") << "" << 0.0 << 0.0 << false << true << true;
        // Asking takes three things together: no callsign, no position and not asked before. Only
        // the last fails here, so nothing is asked although the position still counts as unset.
        QTest::newRow("skipped before") << "" << 0.0 << 0.0 << true << false << true;
        QTest::newRow("a callsign") << "K1OWN" << 0.0 << 0.0 << false << false << true;
        QTest::newRow("a position") << "" << 41.7 << -72.7 << false << false << false;
        // One zero is a real coordinate. The position is unset only when latitude and longitude
        // are both 0.
        QTest::newRow("on the equator") << "" << 0.0 << 10.0 << false << false << false;
        // clang-format on
    }
    void whenItAsks()
    {
        QFETCH(QString, callsign);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(bool, askedBefore);
        QFETCH(bool, asks);
        QFETCH(bool, positionUnset);
        // Each row ends with the flag set, so the Startup group is dropped first; otherwise the
        // rows after the first would start as if the operator had been asked before.
        openSettingsStore()->remove(QStringLiteral("Startup"));
        if (askedBefore)
            rememberOwnStationAsked();
        Settings settings;
        settings.ownCallsign = callsign;
        settings.ownLatitude = latitude;
        settings.ownLongitude = longitude;
        QCOMPARE(asksForOwnStation(settings), asks);
        QCOMPARE(ownPositionUnset(settings), positionUnset);
        rememberOwnStationAsked();
        // Once the question is remembered it stays settled, whatever the callsign and the position
        // are.
        QVERIFY(!asksForOwnStation(settings));
        QCOMPARE(openSettingsStore()->value(QStringLiteral("Startup/OwnStationAsked")).toBool(),
                 true);
    }

    void storedWhereSetupKeepsIt()
    {
        AppState state{QString(), QString(), QString()};
        // A station read while the own position was unset shows 0°.
        CallRecord w1aw;
        w1aw.setField(CallRecord::Field::Callsign, u"W1AW");
        w1aw.setField(CallRecord::Field::Latitude, u"51.5");
        w1aw.setField(CallRecord::Field::Longitude, u"-0.12");
        state.lists.appendRecord(2, w1aw);
        // The azimuth is derived from the record's position and the own one, so it is filled in by
        // this call and not by setField.
        state.lists.refreshDerived(2, 0);
        QCOMPARE(state.lists.getRecord(2, 0).field(CallRecord::Field::Azimuth), QString("0°"));
        setOwnStation(state, QStringLiteral("K1OWN"), 41.6875, -72.70833333333333);
        const DistanceAzimuth expected =
            distanceAndAzimuth({41.6875, -72.70833333333333}, 51.5, -0.12);
        // No refreshDerived comes between setOwnStation and this check: setting the station has to
        // bring the bearings of records already in the lists up to date itself.
        QCOMPARE(state.lists.getRecord(2, 0).field(CallRecord::Field::Azimuth),
                 numberText(expected.azimuth) + u'°');
        QCOMPARE(state.settings.ownCallsign, QStringLiteral("K1OWN"));
        QCOMPARE(state.settings.ownLatitude, 41.6875);
        QCOMPARE(state.settings.ownLongitude, -72.70833333333333);
        // The own position is held twice, in the settings and in the lists, and both copies have
        // to change together or the bearings would be reckoned from an old place.
        QCOMPARE(state.lists.ownPosition.latitude, 41.6875);
        QCOMPARE(state.lists.ownPosition.longitude, -72.70833333333333);
        QCOMPARE(ownPositionUnsetText(QStringLiteral("Setup > Lat & Lon")),
                 QStringLiteral("No own position, bearings read 0°: Setup > Lat & Lon"));
    }

private:
    // The object names are the link to the dialog: findChild gives null for a name it does not
    // know, so a box renamed there must be renamed here too.
    QLineEdit *box(const char *name) const { return m_dialog->findChild<QLineEdit *>(name); }
    QLabel *label(const char *name) const { return m_dialog->findChild<QLabel *>(name); }
    QPushButton *button(const char *name) const { return m_dialog->findChild<QPushButton *>(name); }

    QPointer<OwnStationDialog> m_dialog;
    std::unique_ptr<QSignalSpy> m_chosen;
    std::unique_ptr<QSignalSpy> m_skipped;
    std::unique_ptr<QSignalSpy> m_lookups;
};

TARVIK_TEST_MAIN_GUI(TestOwnStationDialog)
#include "TestOwnStationDialog.moc"
