// The vault where no keyring can be reached: the session bus points
// nowhere, so passwords last for this session only, the vault says so, and
// the login provider asks the operator once per session.

#include "accounts/AccountLogins.h"
#include "accounts/CallbookAccounts.h"
#include "accounts/PasswordVault.h"
#include "support/TestMain.h"

#include <QDirIterator>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace tarvik;

// Exercises PasswordVault and the login provider built on it in a process that has no session bus.
// initTestCase spoils the bus address before the first vault is made, and the slots then build
// vaults of their own, so no password passes from one slot to another. The vault and the provider
// answer through callbacks: readNow and writeNow wait for theirs and return the result, while ask
// returns at once with a record that waitFor watches. Operator plays the person at the password
// question. Both metatypes are needed for the data columns.
Q_DECLARE_METATYPE(tarvik::DataService)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace
{

// Stands for "no password" in comparisons. No test may store this very text as a password, or the
// two could not be told apart.
const QString kNone = QStringLiteral("(none)");

// Keeps an absent password apart from an empty one: nullopt gives "(none)", an empty string stays
// empty. As plain strings, both sides are also printed when a comparison fails.
QString shown(const std::optional<QString> &password)
{
    return password.value_or(kNone);
}

// Runs the event loop until the vault has called back, because the answer does not come inside
// readPassword.
std::optional<QString> readNow(PasswordVault &vault, DataService service, const QString &user,
                               QString *error = nullptr)
{
    bool answered = false;
    PasswordVault::ReadResult result;
    vault.readPassword(service, user, [&](const PasswordVault::ReadResult &r) {
        result = r;
        answered = true;
    });
    // The callback refers to locals of this function. Returning without an answer would leave the
    // vault a callback into a dead stack frame, so a timeout ends the process instead.
    if (!QTest::qWaitFor([&] { return answered; }))
        qFatal("the vault never answered");
    if (error)
        *error = result.error;
    return result.password;
}

// Waits as readNow does and returns the vault's error text, which is empty when the write
// succeeded.
QString writeNow(PasswordVault &vault, DataService service, const QString &user,
                 const QString &password)
{
    bool answered = false;
    QString error;
    vault.writePassword(service, user, password, [&](const QString &e) {
        error = e;
        answered = true;
    });
    if (!QTest::qWaitFor([&] { return answered; }))
        qFatal("the vault never answered");
    return error;
}

// The operator at the password question: counts the questions, answers at
// once or keeps the answer for the test to give later.
struct Operator {
    // What the operator answers; nullopt means he declines. It is read when a question is put, so
    // a test can change it between two lookups.
    std::optional<QString> typed;
    // When true, typed is not used: the test itself calls the callback it finds in pending.
    bool answerLater = false;
    // One entry for each question put, whether it is answered at once or later, so its size is the
    // number of questions.
    QList<std::pair<DataService, QString>> asked;
    QList<std::function<void(std::optional<QString>)>> pending;

    // The returned function holds a pointer to this Operator, which therefore has to outlive the
    // provider it is given to. The tests declare op before the provider for that reason.
    PasswordAsker asker()
    {
        return [this](DataService service, const QString &user,
                      std::function<void(std::optional<QString>)> answer) {
            asked.append({service, user});
            if (answerLater)
                pending.append(answer);
            else
                answer(typed);
        };
    }
};

// A missing login is a valid answer too, so answered is kept apart from login; login alone could
// not tell "refused" from "still waiting".
struct Got {
    bool answered = false;
    std::optional<ServiceLogin> login;
};

// Returns without waiting, so a test can have several lookups open at once. The callback shares
// ownership of the record, so an answer that comes after the caller has let go of it still writes
// to live memory.
std::shared_ptr<Got> ask(const LoginProvider &provider, DataService service)
{
    auto got = std::make_shared<Got>();
    provider(service, [got](std::optional<ServiceLogin> login) {
        got->login = login;
        got->answered = true;
    });
    return got;
}

bool waitFor(const Got &got)
{
    return QTest::qWaitFor([&] { return got.answered; });
}

// Sets the user name of one service and leaves the others at their defaults. A test that needs a
// second account adds it to the returned copy.
CallbookAccounts accountsWith(DataService service, const QString &user)
{
    CallbookAccounts accounts;
    accounts.account(service).user = user;
    return accounts;
}

} // namespace

class TestVaultInMemory : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // A bus address where no bus is: what a session without D-Bus gives.
        qputenv("DBUS_SESSION_BUS_ADDRESS",
                "unix:path=" + QDir::homePath().toLocal8Bit() + "/no-bus-here");
    }

    void saysItKeepsInMemory()
    {
        PasswordVault vault;
        // The spies exist only after the constructor has run, and no event loop runs before the
        // first count. The one keptInMemory signal therefore has to come from inside the
        // keepsInMemory call below.
        QSignalSpy kept(&vault, &PasswordVault::keptInMemory);
        QSignalSpy failed(&vault, &PasswordVault::keyringFailed);
        QVERIFY(vault.keepsInMemory());
        QCOMPARE(kept.count(), 1);
        QCOMPARE(writeNow(vault, DataService::Qrz, QStringLiteral("DL1ABC"), QStringLiteral("pw")),
                 QString());
        QVERIFY(vault.keepsInMemory());
        // Still 1: neither the write nor the second question to the vault announces it again.
        QCOMPARE(kept.count(), 1);
        // A bus that cannot be reached counts as having no keyring, not as a keyring that failed.
        QCOMPARE(failed.count(), 0);
    }

    void keepsPerServiceAndUser()
    {
        PasswordVault vault;
        QCOMPARE(writeNow(vault, DataService::Qrz, QStringLiteral("DL1ABC"), QStringLiteral("one")),
                 QString());
        // Three of the four pairs of two services and two users are filled. Each value differs, so
        // a vault that looked at the service alone or the user alone would return a wrong one.
        writeNow(vault, DataService::HamQth, QStringLiteral("DL1ABC"), QStringLiteral("two"));
        writeNow(vault, DataService::Qrz, QStringLiteral("OK1XYZ"), QStringLiteral("three"));
        QCOMPARE(shown(readNow(vault, DataService::Qrz, QStringLiteral("DL1ABC"))),
                 QStringLiteral("one"));
        QCOMPARE(shown(readNow(vault, DataService::HamQth, QStringLiteral("DL1ABC"))),
                 QStringLiteral("two"));
        QCOMPARE(shown(readNow(vault, DataService::Qrz, QStringLiteral("OK1XYZ"))),
                 QStringLiteral("three"));
        // The fourth pair, never written: both its service and its user are known, but not
        // together.
        QCOMPARE(shown(readNow(vault, DataService::HamQth, QStringLiteral("OK1XYZ"))), kNone);
        // A user name differs from another by its letter case too.
        QCOMPARE(shown(readNow(vault, DataService::Qrz, QStringLiteral("dl1abc"))), kNone);

        // A second write to the same pair replaces the first password.
        writeNow(vault, DataService::Qrz, QStringLiteral("DL1ABC"), QStringLiteral("changed"));
        QCOMPARE(shown(readNow(vault, DataService::Qrz, QStringLiteral("DL1ABC"))),
                 QStringLiteral("changed"));

        bool removed = false;
        // The callback gets an error text, and an empty one means success, so removed stays false
        // if the removal fails.
        vault.removePassword(DataService::Qrz, QStringLiteral("DL1ABC"),
                             [&](const QString &error) { removed = error.isEmpty(); });
        QTRY_VERIFY(removed);
        QCOMPARE(shown(readNow(vault, DataService::Qrz, QStringLiteral("DL1ABC"))), kNone);
        // The same user name at the other service keeps its password.
        QCOMPARE(shown(readNow(vault, DataService::HamQth, QStringLiteral("DL1ABC"))),
                 QStringLiteral("two"));
    }

    // The vault answers from the event loop, never inside the call, as the
    // keyring does: a caller cannot come to depend on an at-once answer.
    void answersLater()
    {
        PasswordVault vault;
        bool answered = false;
        vault.readPassword(DataService::Qrz, QStringLiteral("DL1ABC"),
                           [&](const PasswordVault::ReadResult &) { answered = true; });
        // No event loop has run since the call, so an answer here could only have come from inside
        // readPassword.
        QVERIFY(!answered);
        QTRY_VERIFY(answered);
    }

    // Another vault (another run of the program) knows nothing of them.
    void lastOneSession()
    {
        {
            // The inner block destroys this vault before the next one is made, so the two never
            // exist together.
            PasswordVault vault;
            writeNow(vault, DataService::Qrz, QStringLiteral("DL1ABC"), QStringLiteral("gone"));
        }
        PasswordVault next;
        QCOMPARE(shown(readNow(next, DataService::Qrz, QStringLiteral("DL1ABC"))), kNone);
    }

    void provider_data()
    {
        QTest::addColumn<DataService>("service");
        QTest::addColumn<QString>("user");
        QTest::addColumn<std::optional<QString>>("typed");
        // The total over all three lookups of a row, not the number for each.
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("login");
        // An empty optional is the operator declining; the one below holds a password.
        const std::optional<QString> declines;
        const std::optional<QString> types(QStringLiteral("s3cret"));
        // clang-format off
        QTest::newRow("Callook needs no account") << DataService::Callook << "" << declines << 0 << true;
        // The operator would type a password here, but without a user name he must not be asked.
        QTest::newRow("QRZ without a user name") << DataService::Qrz << "" << types << 0 << false;
        QTest::newRow("QRZ: the operator types it") << DataService::Qrz << "DL1ABC" << types << 1 << true;
        QTest::newRow("HamQTH: the operator declines") << DataService::HamQth << "ok1xyz" << declines << 1 << false;
        // This optional does hold a value, an empty string, so a provider that only tested
        // has_value would wrongly give a login.
        QTest::newRow("an empty password counts as declined") << DataService::HamQth << "ok1xyz" << std::optional(QString()) << 1 << false;
        // clang-format on
    }
    // Each lookup asks for the login; the operator is asked at most once a
    // session, whatever he answered.
    void provider()
    {
        QFETCH(DataService, service);
        QFETCH(QString, user);
        QFETCH(std::optional<QString>, typed);
        QFETCH(int, questions);
        QFETCH(bool, login);
        PasswordVault vault;
        Operator op;
        op.typed = typed;
        const LoginProvider provide = loginProvider(
            vault, [=] { return accountsWith(service, user); }, op.asker());
        // The total is compared after each lookup: with questions at 1 it must be 1 after the
        // first and still 1 after the third, for a refusal to answer as well as for a password.
        for (int lookup = 0; lookup < 3; ++lookup) {
            auto got = ask(provide, service);
            QVERIFY(waitFor(*got));
            QCOMPARE(got->login.has_value(), login);
            if (login) {
                // Callook still gets a login, but one with empty fields.
                QCOMPARE(got->login->user, needsAccount(service) ? user : QString());
                // In the Callook row typed is empty, so it may be dereferenced only when the
                // service needs an account.
                QCOMPARE(got->login->password, needsAccount(service) ? *typed : QString());
            }
            QCOMPARE(op.asked.size(), questions);
        }
        if (questions > 0) {
            QCOMPARE(op.asked.first().first, service);
            QCOMPARE(op.asked.first().second, user);
        }
        // The typed password must also have reached the vault, under this service and user.
        if (login && needsAccount(service))
            QCOMPARE(shown(readNow(vault, service, user)), shown(typed));
    }

    void refusedIsAskedAgain_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::addColumn<DataService>("refusing");
        // Counts the first question too: 2 means that exactly one more came after forget.
        QTest::addColumn<int>("questions");
        QTest::addColumn<QString>("nextPassword");
        // clang-format off
        QTest::newRow("accepted: asked once") << false << DataService::Qrz << 1 << "first";
        // Traced: the first lookup gets "first", forget drops it, the next lookup asks and gets
        // "second", and the last one finds that without asking. That makes 2 questions.
        QTest::newRow("refused: asked again, the new answer kept") << true << DataService::Qrz << 2 << "second";
        QTest::newRow("another service refused: asked once") << true << DataService::HamQth << 1 << "first";
        QTest::newRow("Callook has no password to forget") << true << DataService::Callook << 1 << "first";
        // clang-format on
    }
    // A password the service refuses is dropped from this session: the next
    // lookup there asks once more and keeps the new answer; nothing else is
    // forgotten.
    void refusedIsAskedAgain()
    {
        QFETCH(bool, refused);
        QFETCH(DataService, refusing);
        QFETCH(int, questions);
        QFETCH(QString, nextPassword);
        const QString user = QStringLiteral("DL1ABC");
        PasswordVault vault;
        Operator op;
        op.typed = QStringLiteral("first");
        CallbookAccounts accounts = accountsWith(DataService::Qrz, user);
        // Both services have the same user name, so forgetting at HamQTH must leave the QRZ
        // password alone by looking at the service, not the user.
        accounts.account(DataService::HamQth).user = user;
        const SessionLogins logins = sessionLogins(
            vault, [=] { return accounts; }, op.asker());
        auto got = ask(logins.provide, DataService::Qrz);
        QVERIFY(waitFor(*got));
        QCOMPARE(got->login->password, QStringLiteral("first"));
        // Changed in every row. Where nothing is forgotten, "first" must still come back, which
        // shows that the operator was not asked again.
        op.typed = QStringLiteral("second");
        if (refused)
            logins.forget(refusing);
        // Only the row where QRZ itself refuses expects 2 questions. There the password must be
        // gone from the vault as well, before any new lookup asks for it.
        if (questions > 1)
            QCOMPARE(shown(readNow(vault, DataService::Qrz, user)), kNone);
        // The second round shows that the new answer was kept and not asked for each time.
        for (int lookup = 0; lookup < 2; ++lookup) {
            got = ask(logins.provide, DataService::Qrz);
            QVERIFY(waitFor(*got));
            QVERIFY(got->login.has_value());
            QCOMPARE(got->login->password, nextPassword);
        }
        QCOMPARE(op.asked.size(), questions);
        QCOMPARE(shown(readNow(vault, DataService::Qrz, user)), nextPassword);
    }

    // Two lookups while the question is open: one question, both answered.
    void oneQuestionForLookupsWaiting()
    {
        PasswordVault vault;
        Operator op;
        op.answerLater = true;
        const LoginProvider provide = loginProvider(
            vault, [] { return accountsWith(DataService::Qrz, QStringLiteral("DL1ABC")); },
            op.asker());
        auto first = ask(provide, DataService::Qrz);
        auto second = ask(provide, DataService::Qrz);
        // The lookups have not reached the operator yet, so this runs the event loop until the
        // question arrives. Both lookups were started before that, so both are waiting on it.
        QTRY_COMPARE(op.pending.size(), 1);
        QVERIFY(!first->answered);
        QVERIFY(!second->answered);
        // The callback is taken out of the list and called with the answer. Both lookups must be
        // answered inside this call, as no event loop runs before the next check.
        op.pending.takeFirst()(QStringLiteral("typed"));
        QVERIFY(first->answered && second->answered);
        QCOMPARE(first->login->password, QStringLiteral("typed"));
        QCOMPARE(second->login->password, QStringLiteral("typed"));
        // Catches a second question put after the first was answered, which the check on pending
        // above would miss.
        QCOMPARE(op.asked.size(), 1);
    }

    // The user name the provider uses is the one set now, not at its making.
    void followsTheAccounts()
    {
        PasswordVault vault;
        writeNow(vault, DataService::Qrz, QStringLiteral("OLD"), QStringLiteral("old-pw"));
        writeNow(vault, DataService::Qrz, QStringLiteral("NEW"), QStringLiteral("new-pw"));
        // The accounts function below captures this by reference, so the later change to NEW is
        // seen by the same provider. No asker is given, so both passwords have to come from the
        // vault.
        QString user = QStringLiteral("OLD");
        const LoginProvider provide =
            loginProvider(vault, [&] { return accountsWith(DataService::Qrz, user); }, {});
        auto got = ask(provide, DataService::Qrz);
        QVERIFY(waitFor(*got));
        QCOMPARE(got->login->password, QStringLiteral("old-pw"));
        user = QStringLiteral("NEW");
        got = ask(provide, DataService::Qrz);
        QVERIFY(waitFor(*got));
        QCOMPARE(got->login->user, QStringLiteral("NEW"));
        QCOMPARE(got->login->password, QStringLiteral("new-pw"));
    }

    // With no stored password and an empty asker, the provider must still answer, with no login. A
    // lookup left without an answer would wait for good.
    void nobodyToAsk()
    {
        PasswordVault vault;
        const LoginProvider provide = loginProvider(
            vault, [] { return accountsWith(DataService::Qrz, QStringLiteral("DL1ABC")); }, {});
        auto got = ask(provide, DataService::Qrz);
        QVERIFY(waitFor(*got));
        QVERIFY(!got->login.has_value());
    }

    void vaultGone()
    {
        // Declared outside the block so that it outlives the vault it was made with.
        LoginProvider provide;
        {
            PasswordVault vault;
            writeNow(vault, DataService::Qrz, QStringLiteral("DL1ABC"), QStringLiteral("pw"));
            provide = loginProvider(
                vault, [] { return accountsWith(DataService::Qrz, QStringLiteral("DL1ABC")); }, {});
        }
        // The password was stored, but its vault is destroyed. The provider has to notice that and
        // answer with no login, not touch the dead vault.
        auto got = ask(provide, DataService::Qrz);
        QVERIFY(waitFor(*got));
        QVERIFY(!got->login.has_value());
    }

    // Nothing the vault or the accounts keep reaches a file: every file
    // under the home folder is read for the password.
    void noPasswordInAnyFile()
    {
        const QString password = QStringLiteral("Kept-In-Memory-7");
        {
            // The vault is destroyed at the end of this block, before the search, so a file
            // written on its way out would be found too.
            PasswordVault vault;
            writeNow(vault, DataService::Qrz, QStringLiteral("DL1ABC"), password);
            CallbookAccounts accounts = accountsWith(DataService::Qrz, QStringLiteral("DL1ABC"));
            accounts.account(DataService::HamQth).user = QStringLiteral("ok1xyz");
            // Writes the accounts to the settings, so that the search has at least one file of the
            // program to read.
            kCallbookAccounts.set(accounts);
            // Makes sure the password really was in the vault; otherwise finding it nowhere would
            // prove nothing.
            QCOMPARE(shown(readNow(vault, DataService::Qrz, QStringLiteral("DL1ABC"))),
                     shown(password));
        }
        int files = 0;
        // Hidden is needed because the settings lie under .config, which a plain listing would
        // leave out.
        QDirIterator it(QDir::homePath(), QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            // A file that cannot be opened is passed over and not counted in files.
            if (!file.open(QIODevice::ReadOnly))
                continue;
            ++files;
            const QByteArray bytes = file.readAll();
            QVERIFY2(!bytes.contains(password.toUtf8()), qPrintable(path));
            // The same password as QString holds it, two bytes per UTF-16 unit in this machine's
            // byte order: 16 characters give 32 bytes. The UTF-8 search above would not find that
            // form.
            const QByteArray wide(reinterpret_cast<const char *>(password.utf16()),
                                  password.size() * 2);
            QVERIFY2(!bytes.contains(wide), qPrintable(path));
        }
        // The settings file with the account was among them.
        QVERIFY(files >= 1);
        // Any file at all would satisfy the count, so the settings file is also looked for by
        // name.
        QVERIFY(QFile::exists(QDir::homePath() + QStringLiteral("/.config/Tarvik/Tarvik.conf")));
    }
};

TARVIK_TEST_MAIN_CORE(TestVaultInMemory)
#include "TestVaultInMemory.moc"
