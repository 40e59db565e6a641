// Shows the Setup or the add/edit window with sample content, in English or
// in a language file's texts, for a screenshot taken from outside
// (screenshots.sh). Prints "ready X Y W H" (the window's outer frame) once
// the window is drawn, then runs until it is terminated.
//
// Usage: dialog-screenshots setup|setup-wrong|addedit|addedit-zero|addedit-all|
//                           listnames|accounts [DATA-FOLDER LANGUAGE-INDEX]
// (German, index 2, also writes numbers the German way; every language other
// than English also takes the program's translations.) addedit-zero opens
// on a callsign typed with the slashed zero whose record holds the digit;
// setup-wrong shows the Setup window with a latitude out of range;
// addedit-all a compound callsign held by all five lists; listnames the list
// names window beside a window standing in for the main one (the frame of
// both is printed).

#include "accounts/CallbookAccounts.h"
#include "accounts/PasswordVault.h"
#include "app/Translations.h"
#include "app/dialogs/AccountsDialog.h"
#include "app/dialogs/AddEditDialog.h"
#include "app/dialogs/ListNamesDialog.h"
#include "app/dialogs/SetupDialog.h"
#include "lookup/ServiceHosts.h"
#include "session/AppState.h"
#include "session/LanguageFile.h"
#include "support/RecordingPrompter.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

using namespace tarvik;

int main(int argc, char **argv)
{
    QTemporaryDir home;
    test::isolateEnvironment(home.path());
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr,
                     "usage: dialog-screenshots setup|addedit|addedit-zero|accounts [DATA-FOLDER "
                     "INDEX]\n");
        return 2;
    }
    QTemporaryDir dir;
    AppState state(dir.path(), dir.path(), dir.path());
    if (args.size() >= 4) {
        const LanguageLoadResult r = loadLanguageTexts(args[2], args[3].toInt(), state.texts);
        if (r.status != LanguageFileStatus::Complete) {
            std::fprintf(stderr, "language file: %s\n", qPrintable(r.message));
            return 1;
        }
        if (args[3].toInt() == 2)
            QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    Translations translations;
    if (args.size() >= 4 && args[3].toInt() > 0)
        translations.use(args[3].toInt(), QCoreApplication::applicationDirPath() +
                                              QStringLiteral("/../share/tarvik/Languages"));
    test::RecordingPrompter prompter;
    QNetworkAccessManager manager;
    const QPoint corner(20, 20);
    QWidget *shown = nullptr;

    PasswordVault vault;
    QWidget *beside = nullptr;
    if (args[1] == QLatin1String("listnames")) {
        beside = new QWidget;
        beside->setWindowTitle(QStringLiteral("Tarvik"));
        beside->resize(480, 360);
        beside->move(corner);
        beside->show();
        QTest::qWait(500);
        auto *d = new ListNamesDialog({QStringLiteral("List 1"), QStringLiteral("Birthdays"),
                                       QStringLiteral("List 3"), QStringLiteral("List 4"),
                                       QStringLiteral("List 5")});
        d->showBeside(beside->frameGeometry());
        shown = d;
    } else if (args[1] == QLatin1String("accounts")) {
        CallbookAccounts accounts;
        accounts.account(DataService::Qrz).user = QStringLiteral("DL1ABC");
        kCallbookAccounts.set(accounts);
        auto *d = new AccountsDialog(vault);
        // Typed, so the line under it says where OK keeps it.
        QTest::keyClicks(d->passwordBox(DataService::Qrz), QStringLiteral("password"));
        d->showTestResult(DataService::Qrz, AccountsDialog::tr("Logging in…"));
        d->move(corner);
        d->show();
        shown = d;
    } else if (args[1].startsWith(QLatin1String("setup"))) {
        state.settings.ownCallsign = QStringLiteral("DL1ABC");
        state.settings.ownLatitude = 51.5;
        state.settings.ownLongitude = -0.5;
        state.lookup.sourceName = QStringLiteral("QRZ");
        auto *d = new SetupDialog(state, manager, ServiceHosts{}, prompter);
        d->showAt(corner);
        d->findChild<QWidget *>(QStringLiteral("Label4"))
            ->setProperty("text", QStringLiteral("QRZ  (Logged in)"));
        if (args[1] == QLatin1String("setup-wrong"))
            d->findChild<QLineEdit *>(QStringLiteral("txtLat"))->setText(QStringLiteral("91.5"));
        shown = d;
    } else {
        const bool zero = args[1] == QLatin1String("addedit-zero");
        const bool all = args[1] == QLatin1String("addedit-all");
        CallRecord r;
        r.setField(CallRecord::Field::Callsign, zero ? u"W0AW" : u"W1AW");
        r.setField(CallRecord::Field::Nickname, u"Hiram");
        r.setField(CallRecord::Field::FullName, u"Hiram Percy Maxim");
        r.setField(CallRecord::Field::Address, u"225 Main St");
        r.setField(CallRecord::Field::City, u"Newington, CT");
        r.setField(CallRecord::Field::Country, u"USA");
        r.setField(CallRecord::Field::Latitude, u"41.714775");
        r.setField(CallRecord::Field::Longitude, u"-72.727260");
        if (all) {
            r.setField(CallRecord::Field::Callsign, u"VP2V/DL1TVK/P");
            for (int n = 1; n <= 5; ++n)
                state.lists.appendRecord(n, r);
        } else {
            state.lists.appendRecord(zero ? 1 : 2, r);
            state.lists.appendRecord(4, r);
        }
        state.settings.ownLatitude = 51.5;
        state.settings.ownLongitude = -0.5;
        auto *d = new AddEditDialog(state, prompter);
        d->showAt(corner);
        d->setCallsign(all    ? QStringLiteral("VP2V/DL1TVK/P")
                       : zero ? QStringLiteral("WØAW")
                              : QStringLiteral("W1AW"));
        shown = d;
    }

    QTimer::singleShot(1500, shown, [shown, beside] {
        const QRect f = beside ? shown->frameGeometry().united(beside->frameGeometry())
                               : shown->frameGeometry();
        std::printf("ready %d %d %d %d\n", f.x(), f.y(), f.width(), f.height());
        std::fflush(stdout);
    });
    return app.exec();
}
