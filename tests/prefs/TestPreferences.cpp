// The settings façade: a value reads its default until one is stored, an
// existing user's two files read the same and are written back as they were,
// and a change reaches whoever follows the value, once, and only a change.

#include "prefs/DistanceUnit.h"
#include "prefs/Preference.h"
#include "prefs/Preferences.h"
#include "prefs/SettingsFile.h"
#include "prefs/SettingsStore.h"
#include "support/TestMain.h"

#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace tarvik;

namespace
{

const Preference<bool> kFlag{QStringLiteral("Test/Flag"), true};
const Preference<int> kNumber{QStringLiteral("Test/Number"), 4000};
const Preference<QString> kText{QStringLiteral("Test/Text"), QStringLiteral("shipped")};

// A value kept as a group of two keys.
struct Pair {
    QString left;
    QString right;
    bool operator==(const Pair &) const = default;
};
Pair readPair(QSettings &store)
{
    return {store.value(QStringLiteral("Pair/Left")).toString(),
            store.value(QStringLiteral("Pair/Right")).toString()};
}
void writePair(QSettings &store, const Pair &pair)
{
    store.setValue(QStringLiteral("Pair/Left"), pair.left);
    store.setValue(QStringLiteral("Pair/Right"), pair.right);
}
const GroupPreference<Pair> kPair{readPair, writePair};

QString storeFile()
{
    return openSettingsStore()->fileName();
}

QByteArray storeText()
{
    QFile file(storeFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The store's file as another program (or an earlier version) left it; the
// store reads it again at its next sync.
bool writeStoreText(const QByteArray &text)
{
    openSettingsStore()->clear();
    QFile file(storeFile());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
        return false;
    file.close();
    openSettingsStore()->sync();
    return true;
}

} // namespace

class TestPreferences : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        auto store = openSettingsStore();
        store->clear();
        store->sync();
    }

    void defaultsUntilStored()
    {
        QVERIFY(!kDistancesInKilometres.value());
        QCOMPARE(kFlag.value(), true);
        QCOMPARE(kNumber.value(), 4000);
        QCOMPARE(kText.value(), QStringLiteral("shipped"));
        QCOMPARE(kPair.value(), Pair());
        QVERIFY(!openSettingsStore()->contains(kFlag.key()));

        kDistancesInKilometres.set(true);
        kFlag.set(false);
        kNumber.set(-120);
        kText.set(QString());
        QVERIFY(kDistancesInKilometres.value());
        QCOMPARE(kFlag.value(), false);
        QCOMPARE(kNumber.value(), -120);
        // An empty text is a stored value, not the default.
        QCOMPARE(kText.value(), QString());

        openSettingsStore()->clear();
        QVERIFY(!kDistancesInKilometres.value());
        QCOMPARE(kNumber.value(), 4000);
    }

    // A number is read as far as it is one, as the window's place always
    // was: a stored text that is none reads 0, not the default.
    void numberAsStored_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("read");
        QTest::newRow("digits") << "6000" << 6000;
        QTest::newRow("negative") << "-450" << -450;
        QTest::newRow("fraction dropped") << "4000.9" << 4000;
        QTest::newRow("text after it") << "7000 twips" << 7000;
        QTest::newRow("no number") << "wide" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void numberAsStored()
    {
        QFETCH(QString, stored);
        QFETCH(int, read);
        openSettingsStore()->setValue(kNumber.key(), stored);
        QCOMPARE(kNumber.value(), read);
    }

    // An existing user's files: Tarvik.conf's values read through the
    // façade, and set again they are the same lines; Tarvik.cfg reads and is
    // written back byte for byte.
    void existingFilesReadTheSame()
    {
        const QByteArray conf = "[Me]\nHeight=7455\nLeft=1200\nTop=900\nWidth=9030\n\n"
                                "[Test]\nFlag=false\nNumber=3120\nText=C:\\\\Tarvik\\\\cty.dat\n\n"
                                "[Units]\nKilometres=true\n";
        QVERIFY(writeStoreText(conf));
        QVERIFY(kDistancesInKilometres.value());
        QCOMPARE(kFlag.value(), false);
        QCOMPARE(kNumber.value(), 3120);
        QCOMPARE(kText.value(), QStringLiteral("C:\\Tarvik\\cty.dat"));

        openSettingsStore()->clear();
        const Preference<int> height{QStringLiteral("Me/Height"), 7000};
        const Preference<int> left{QStringLiteral("Me/Left"), 4000};
        const Preference<int> top{QStringLiteral("Me/Top"), 3000};
        const Preference<int> width{QStringLiteral("Me/Width"), 6000};
        height.set(7455);
        left.set(1200);
        top.set(900);
        width.set(9030);
        kFlag.set(false);
        kNumber.set(3120);
        kText.set(QStringLiteral("C:\\Tarvik\\cty.dat"));
        kDistancesInKilometres.set(true);
        // Windows' store ends its lines with CR LF.
        QCOMPARE(storeText().replace("\r\n", "\n"), conf);

        const QByteArray cfg = "LatLon:\r\n52.3702\r\n4.8952\r\nSort:\r\n 1 \r\n 0 \r\n"
                               "Startup:\r\n1\r\nPA3XYZ\r\n\r\n\r\n 1 \r\n 4 \r\nFriends\r\n"
                               "Contest\r\n\r\n\r\n\r\n2\r\nMaps:\r\n 0 \r\n";
        QTemporaryDir data;
        const QString path = settingsFilePath(data.path());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(cfg);
        file.close();
        const Settings settings = readSettingsFile(path);
        QCOMPARE(settings.ownLatitude, 52.3702);
        QCOMPARE(settings.ownLongitude, 4.8952);
        QCOMPARE(settings.sortMode, 1);
        QCOMPARE(settings.alwaysOnTop, 1);
        QCOMPARE(settings.ownCallsign, QStringLiteral("PA3XYZ"));
        QCOMPARE(settings.defaultSource, 1);
        QCOMPARE(settings.languageIndex, 4);
        QCOMPARE(settings.listNames[0], QStringLiteral("Friends"));
        QCOMPARE(settings.listNames[1], QStringLiteral("Contest"));
        QCOMPARE(settings.currentList, 2);
        QVERIFY(QFile::remove(path));
        QVERIFY(writeSettingsFile(path, settings));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), cfg);
    }

    // A follower hears each change once, with the new value; setting the
    // value it has is no change, and a follower that is gone hears nothing.
    void changedSignal()
    {
        QList<bool> heard;
        auto follower = std::make_unique<QObject>();
        kFlag.follow(follower.get(), [&heard](bool on) { heard << on; });
        QSignalSpy changes(&kFlag.signal(), &PreferenceSignal::changed);

        kFlag.set(true); // the default, stored: no change
        QVERIFY(heard.isEmpty());
        kFlag.set(false);
        QCOMPARE(heard, QList<bool>{false});
        kFlag.set(false);
        QCOMPARE(heard, QList<bool>{false});
        kFlag.set(true);
        QCOMPARE(heard, (QList<bool>{false, true}));
        QCOMPARE(changes.count(), 2);

        // Another value's change is not this one's.
        kNumber.set(1);
        QCOMPARE(heard.size(), 2);

        follower.reset();
        kFlag.set(false);
        QCOMPARE(heard.size(), 2);
        QCOMPARE(changes.count(), 3);
    }

    // A group is written whole and read again by its follower when set.
    void groupFollowed()
    {
        QList<Pair> heard;
        QObject follower;
        kPair.follow(&follower, [&heard](const Pair &pair) { heard << pair; });
        const Pair pair{QStringLiteral("k1own"), QStringLiteral("ok1xyz")};
        kPair.set(pair);
        QCOMPARE(heard, QList<Pair>{pair});
        QCOMPARE(kPair.value(), pair);
        QCOMPARE(openSettingsStore()->value(QStringLiteral("Pair/Right")).toString(),
                 QStringLiteral("ok1xyz"));
    }
};

TARVIK_TEST_MAIN_CORE(TestPreferences)
#include "TestPreferences.moc"
