/*
 * Edits the user name, password and on/off choice of each callbook data service, and the source to
 * ask when the callbook fails. Names and choices are read from and saved to kCallbookAccounts;
 * passwords go through the vault, which answers by callback. m_opened and the opened values in
 * each row remember what was stored, so that OK passes on only password changes. accept() saves
 * the settings, then keepPasswords() starts the vault work, and the window closes when the last
 * answer is in without an error. A log-in test leaves as testRequested() and its result returns
 * through showTestResult().
 */
#include "AccountsDialog.h"

#include "accounts/PasswordVault.h"
#include "app/widgets/AccessibleInterfaces.h"
#include "app/widgets/ButtonFace.h"
#include "lookup/LookupSource.h"
#include "platform/NoCoreDumps.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tarvik
{

namespace
{

// The loops here run from 0 to kDataServiceCount - 1, so the enum's values have to be contiguous
// from 0.
DataService serviceAt(int i)
{
    return static_cast<DataService>(i);
}

QLabel *plainLabel(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    // Names and error messages end up in such labels; plain text shows them literally instead of
    // reading them as markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

AccountsDialog::AccountsDialog(PasswordVault &vault, QWidget *parent)
    : QDialog(parent), m_vault(vault), m_opened(kCallbookAccounts.value())
{
    setObjectName(QStringLiteral("frmAccounts"));
    buildWidgets();
    retranslate();

    for (int i = 0; i < kDataServiceCount; ++i) {
        const DataService service = serviceAt(i);
        Row &r = row(service);
        const CallbookAccounts::Account &account = m_opened.account(service);
        // Tells a stored choice from none at all. Without one, the check box follows the user
        // name, see userChanged().
        r.useChosen = account.use.has_value();
        if (r.user) {
            r.openedUser = account.user;
            // Filled before textChanged is connected; the userChanged() call further down then
            // sets the row's state once, also for services that have no user box.
            r.user->setText(account.user);
            connect(r.user, &QLineEdit::textChanged, this,
                    [this, service] { userChanged(service); });
            // textEdited comes only from the operator's typing. The setText() that fills in the
            // stored password does not raise it, so that password is not taken for a typed one.
            connect(r.password, &QLineEdit::textEdited, this, [this, service] {
                keepOutOfCoreDumps();
                row(service).passwordTyped = true;
                showWhereKept(service);
            });
        }
        r.use->setChecked(m_opened.isOn(service));
        // clicked, not toggled: userChanged() sets the box by code, and that must not count as the
        // operator's choice.
        connect(r.use, &QCheckBox::clicked, this,
                [this, service] { row(service).useChosen = true; });
        connect(r.test, &QPushButton::clicked, this, [this, service] { test(service); });
        userChanged(service);
        if (r.user && !account.user.isEmpty()) {
            // The answer may come after the operator has begun to edit. The password is then
            // filled in only if none was typed and the name is still the one it was read for.
            m_vault.readPassword(
                service, account.user, [this, service](const PasswordVault::ReadResult &read) {
                    Row &r = row(service);
                    if (!read.error.isEmpty())
                        showErrors({read.error});
                    // Remembered even when the box is not filled in, as keepPasswords() compares
                    // against it.
                    r.openedPassword = read.password;
                    if (read.password)
                        r.where = read.inMemory ? Row::Kept::Memory : Row::Kept::Keyring;
                    if (read.password && !r.passwordTyped &&
                        r.user->text().trimmed() == r.openedUser)
                        r.password->setText(*read.password);
                    showWhereKept(service);
                });
        }
    }
    fillAskNext();

    // The note shows at once when the vault already keeps passwords in memory, and otherwise as
    // soon as it reports that it has done so.
    m_keyringLine->setVisible(m_vault.keepsInMemory());
    connect(&m_vault, &PasswordVault::keptInMemory, this, [this] { m_keyringLine->show(); });
    connect(m_okButton, &QPushButton::clicked, this, &AccountsDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &AccountsDialog::reject);
}

AccountsDialog::~AccountsDialog() = default;

void AccountsDialog::buildWidgets()
{
    auto *grid = new QGridLayout(this);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(1, 160);
    // The next free grid row. The last widget of a row moves it on with line++, which lets a label
    // and its box share one row. A service with an account takes six rows, one without takes four.
    int line = 0;
    for (int i = 0; i < kDataServiceCount; ++i) {
        const DataService service = serviceAt(i);
        const QString name = dataServiceName(service);
        Row &r = row(service);
        r.heading = plainLabel(this, QStringLiteral("lblService%1").arg(name));
        r.heading->setText(name);
        QFont bold = r.heading->font();
        bold.setBold(true);
        r.heading->setFont(bold);
        grid->addWidget(r.heading, line++, 0, 1, 3);
        // Decides which pointers of the row are set: user, password and kept go together,
        // noAccount stands for the other case. The rest of the class tests r.user to tell whether
        // a service has an account.
        if (needsAccount(service)) {
            r.lblUser = plainLabel(this, QStringLiteral("lblUser%1").arg(name));
            r.user = new QLineEdit(this);
            r.user->setObjectName(QStringLiteral("txtUser%1").arg(name));
            r.lblUser->setBuddy(r.user);
            grid->addWidget(r.lblUser, line, 0);
            grid->addWidget(r.user, line++, 1, 1, 2);
            r.lblPassword = plainLabel(this, QStringLiteral("lblPassword%1").arg(name));
            r.password = new QLineEdit(this);
            r.password->setObjectName(QStringLiteral("txtPassword%1").arg(name));
            r.password->setEchoMode(QLineEdit::Password);
            r.lblPassword->setBuddy(r.password);
            grid->addWidget(r.lblPassword, line, 0);
            grid->addWidget(r.password, line++, 1, 1, 2);
            r.kept = plainLabel(this, QStringLiteral("lblKept%1").arg(name));
            r.kept->setWordWrap(true);
            // Hidden until showWhereKept() has something to say.
            r.kept->hide();
            grid->addWidget(r.kept, line++, 1, 1, 2);
        } else {
            r.noAccount = plainLabel(this, QStringLiteral("lblNoAccount%1").arg(name));
            grid->addWidget(r.noAccount, line++, 1, 1, 2);
        }
        r.use = new QCheckBox(this);
        r.use->setObjectName(QStringLiteral("chkUse%1").arg(name));
        r.test = new QPushButton(this);
        r.test->setObjectName(QStringLiteral("cmdTest%1").arg(name));
        setButtonFace(r.test, kButtonFace);
        r.test->installEventFilter(this);
        grid->addWidget(r.use, line, 1);
        grid->addWidget(r.test, line++, 2);
        r.result = plainLabel(this, QStringLiteral("lblTest%1").arg(name));
        r.result->setWordWrap(true);
        grid->addWidget(r.result, line++, 1, 1, 2);
    }

    m_askNextCaption = plainLabel(this, QStringLiteral("lblAskNext"));
    m_askNextBox = new QComboBox(this);
    m_askNextBox->setObjectName(QStringLiteral("cboAskNext"));
    m_askNextCaption->setBuddy(m_askNextBox);
    grid->addWidget(m_askNextCaption, line, 0);
    grid->addWidget(m_askNextBox, line++, 1, 1, 2);

    m_keyringLine = plainLabel(this, QStringLiteral("lblKeyring"));
    m_keyringLine->setWordWrap(true);
    grid->addWidget(m_keyringLine, line++, 0, 1, 3);
    m_errorLine = plainLabel(this, QStringLiteral("lblError"));
    m_errorLine->setWordWrap(true);
    m_errorLine->setStyleSheet(QStringLiteral("color: #c00000"));
    m_errorLine->hide();
    grid->addWidget(m_errorLine, line++, 0, 1, 3);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_okButton = new QPushButton(this);
    m_okButton->setObjectName(QStringLiteral("cmdOK"));
    m_okButton->setDefault(true);
    m_cancelButton = new QPushButton(this);
    m_cancelButton->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton *b : {m_okButton, m_cancelButton}) {
        setButtonFace(b, kButtonFace);
        b->installEventFilter(this);
        buttons->addWidget(b);
    }
    grid->addLayout(buttons, line++, 0, 1, 3);

    // Reading order: each service's boxes from the top, then the fallback
    // source and the buttons.
    QList<QWidget *> order;
    for (const Row &r : m_rows) {
        if (r.user)
            order << r.user << r.password;
        order << r.use << r.test;
    }
    order << m_askNextBox << m_okButton << m_cancelButton;
    // The pairs are linked from front to back, as each setTabOrder() call builds on the one
    // before: a to b, then b to c.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void AccountsDialog::retranslate()
{
    setWindowTitle(tr("Callbook accounts"));
    for (int i = 0; i < kDataServiceCount; ++i) {
        const DataService service = serviceAt(i);
        const QString name = dataServiceName(service);
        Row &r = row(service);
        if (r.user) {
            r.lblUser->setText(tr("User name:"));
            r.lblPassword->setText(tr("Password:"));
            r.user->setAccessibleName(tr("%1 user name").arg(name));
            r.password->setAccessibleName(tr("%1 password").arg(name));
        } else {
            r.noAccount->setText(tr("Needs no account."));
        }
        r.use->setText(tr("Use the data service"));
        r.use->setAccessibleName(tr("Use the %1 data service").arg(name));
        r.test->setText(tr("Test"));
        r.test->setAccessibleName(tr("Test the %1 log-in").arg(name));
        if (r.kept)
            showWhereKept(service);
    }
    m_askNextCaption->setText(tr("If the callbook fails, ask:"));
    nameDropDown(m_askNextBox, tr("If the callbook fails, ask"));
    // The list is still empty when the constructor calls this; fillAskNext() adds the entry later.
    // Only "None" is translated, the other entries are source names.
    if (m_askNextBox->count() > 0)
        m_askNextBox->setItemText(0, tr("None"));
    m_keyringLine->setText(tr("No keyring is available: passwords are kept in memory for this "
                              "session only, and asked for again at the next start."));
    m_okButton->setText(tr("OK"));
    m_cancelButton->setText(tr("Cancel"));
}

void AccountsDialog::fillAskNext()
{
    m_askNextBox->clear();
    // Each entry carries its source index as data, with -1 for none, because rows and indexes
    // drift apart when a source is left out. If only source 2 is skipped, source 3 sits in row 3,
    // although "None" in row 0 would otherwise push it to row 4.
    m_askNextBox->addItem(tr("None"), -1);
    for (int i = 0; i < kSourceCount; ++i) {
        const LookupSource *s = sourceAt(i);
        if (s && s->looksUp() && !s->hidden)
            m_askNextBox->addItem(s->defaultDbText, i);
    }
    const int chosen = m_opened.askNext ? static_cast<int>(*m_opened.askNext) : -1;
    // findData() gives -1 for a stored source that is not offered; max() turns that into row 0,
    // "None", which OK then saves.
    m_askNextBox->setCurrentIndex(std::max(0, m_askNextBox->findData(chosen)));
}

void AccountsDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void AccountsDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The wrapped keyring note takes the lines it needs at the width the
    // window opens with (a scaled desktop's face may wrap it once more).
    if (QLayout *l = layout(); l && l->hasHeightForWidth()) {
        // Only grows the window; a height that is already enough stays as it is.
        const int needed = l->totalHeightForWidth(width());
        if (needed > height())
            resize(width(), needed);
    }
    // The first box of the first service, whatever had the focus before.
    QWidget *first = row(serviceAt(0)).user;
    // Used without a test for null, so the first service has to be one that needs an account.
    first->setFocus(Qt::ActiveWindowFocusReason);
}

bool AccountsDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The pointer over a button deepens its face.
    if (auto *button = qobject_cast<QPushButton *>(watched)) {
        if (event->type() == QEvent::Enter)
            setButtonFace(button, kButtonHover);
        else if (event->type() == QEvent::Leave)
            setButtonFace(button, kButtonFace);
    }
    // The filter only watches: the event still reaches the button.
    return QDialog::eventFilter(watched, event);
}

void AccountsDialog::showWhereKept(DataService service)
{
    // Says what OK will do with a new password, or else where the stored one is. With "x" stored,
    // typing "xy" announces what OK will do; going back to "x" shows the keyring or memory text
    // again. If no password was read, openedPassword is empty and differs from whatever was typed.
    // With nothing to say, the line is hidden.
    Row &r = row(service);
    if (!r.kept)
        return;
    const QString user = r.user->text().trimmed();
    const QString typed = r.password->text();
    QString text;
    if (!user.isEmpty() && !typed.isEmpty() && (r.passwordTyped || user != r.openedUser) &&
        typed != r.openedPassword) {
        text = m_vault.keepsInMemory()
                   ? tr("OK keeps the password in memory for this session only.")
                   : tr("OK keeps the password in the keyring.");
    } else if (!user.isEmpty() && user == r.openedUser && !typed.isEmpty()) {
        if (r.where == Row::Kept::Keyring)
            text = tr("The password is in the keyring.");
        else if (r.where == Row::Kept::Memory)
            text = tr("The password is kept in memory for this session only.");
    }
    r.kept->setText(text);
    r.kept->setVisible(!text.isEmpty());
}

void AccountsDialog::userChanged(DataService service)
{
    Row &r = row(service);
    // A service without an account counts as set up. For the others a name of nothing but spaces
    // does not.
    const bool setUp = !r.user || !r.user->text().trimmed().isEmpty();
    // A service with an account comes on, unless the operator chose.
    if (r.user && !r.useChosen)
        r.use->setChecked(setUp);
    // Only disables the box: a choice the operator made keeps its tick when the name is cleared,
    // and is there again when a name returns.
    r.use->setEnabled(setUp);
    r.test->setEnabled(setUp);
    showWhereKept(service);
}

void AccountsDialog::test(DataService service)
{
    Row &r = row(service);
    // Takes what the boxes hold now, saved or not, so that a log-in can be tried before OK. A
    // service without an account sends an empty login.
    ServiceLogin login;
    if (r.user) {
        login.user = r.user->text().trimmed();
        login.password = r.password->text();
    }
    // Stays until showTestResult() replaces it.
    r.result->setText(tr("Logging in…"));
    Q_EMIT testRequested(service, login);
}

QString AccountsDialog::passwordQuestion(DataService service, const QString &user)
{
    return tr("No keyring is available: the %1 password for %2 is kept in memory for this "
              "session only.\n\nPassword:")
        .arg(dataServiceName(service), user);
}

void AccountsDialog::showTestResult(DataService service, const QString &text)
{
    row(service).result->setText(text);
}

CallbookAccounts AccountsDialog::accounts() const
{
    CallbookAccounts result;
    for (int i = 0; i < kDataServiceCount; ++i) {
        const DataService service = serviceAt(i);
        const Row &r = row(service);
        CallbookAccounts::Account &account = result.account(service);
        if (r.user)
            account.user = r.user->text().trimmed();
        // Left unset while the operator has not chosen, so that the next opening again lets the
        // box follow the user name. Saving the box's present state instead would turn a default
        // into a choice.
        if (r.useChosen)
            account.use = r.use->isChecked();
    }
    const int askNext = m_askNextBox->currentData().toInt();
    if (askNext >= 0)
        result.askNext = static_cast<SourceIndex>(askNext);
    return result;
}

void AccountsDialog::accept()
{
    // An earlier OK is still waiting for the vault; a second round would upset the count of open
    // answers.
    if (m_pending > 0)
        return;
    // The settings are stored before the signal, so its receivers can read the new accounts. The
    // passwords follow after it and may reach the vault later still. QDialog::accept() is left to
    // keepPasswords().
    kCallbookAccounts.set(accounts());
    Q_EMIT accountsSaved();
    keepPasswords();
}

void AccountsDialog::keepPasswords()
{
    m_errors.clear();
    m_errorLine->hide();
    struct Work {
        DataService service;
        QString user;
        std::optional<QString> password; // nothing: remove
    };
    // All the work is listed before any of it starts. Changing user "a" to "b" with a password in
    // the box gives two entries: remove the one for "a", write the one for "b".
    QList<Work> work;
    for (int i = 0; i < kDataServiceCount; ++i) {
        const DataService service = serviceAt(i);
        Row &r = row(service);
        if (!r.user)
            continue;
        const QString user = r.user->text().trimmed();
        const QString password = r.password->text();
        const bool sameUser = user == r.openedUser;
        // The old user's password goes with the old user name.
        if (!r.openedUser.isEmpty() && !sameUser)
            work.append({service, r.openedUser, std::nullopt});
        if (user.isEmpty())
            continue;
        if (password.isEmpty()) {
            // An emptied box removes a password only if one had been read. If the read failed or
            // has not answered yet, the box is empty for that reason and the stored password
            // stays.
            if (sameUser && r.openedPassword)
                work.append({service, user, std::nullopt});
        } else if (!sameUser || r.openedPassword != password) {
            // A new user name also writes an unchanged password, since the vault keeps passwords
            // by service and user.
            work.append({service, user, password});
        }
    }
    if (work.isEmpty()) {
        QDialog::accept();
        return;
    }
    // Set to the full count before the first call. If it were counted up along the way, a vault
    // that answers at once would bring it to 0 after the first entry and close the window too
    // early.
    m_pending = int(work.size());
    m_okButton->setEnabled(false);
    const auto finished = [this](const QString &error) {
        if (!error.isEmpty())
            m_errors.append(error);
        // Only the last answer goes on from here; errors gathered until then are shown together.
        if (--m_pending > 0)
            return;
        m_okButton->setEnabled(true);
        if (m_errors.isEmpty()) {
            QDialog::accept();
            return;
        }
        // Kept for this session all the same; the operator reads why not
        // in the keyring and closes the window himself.
        for (int i = 0; i < kDataServiceCount; ++i) {
            Row &r = row(serviceAt(i));
            if (r.user) {
                // What the boxes hold becomes the opened state. If nothing is edited after that,
                // the next OK finds no work and closes the window.
                r.openedUser = r.user->text().trimmed();
                r.openedPassword = r.password->text().isEmpty()
                                       ? std::nullopt
                                       : std::optional<QString>(r.password->text());
                showWhereKept(serviceAt(i));
            }
        }
        showErrors(m_errors);
    };
    // The callbacks can run after this function has returned and the list is gone, so each one
    // captures its own copy of the entry and of finished.
    for (const Work &w : work) {
        // Where this password went, for the line under its box.
        const auto noted = [this, w, finished](const QString &error) {
            Row &r = row(w.service);
            // The removal for a former user name must not change the line of the new one. After
            // "a" became "b", only the answer for "b" sets where the password is.
            if (w.user == r.user->text().trimmed()) {
                if (!w.password)
                    r.where = Row::Kept::Nowhere;
                else if (error.isEmpty() && !m_vault.keepsInMemory())
                    r.where = Row::Kept::Keyring;
                else
                    r.where = Row::Kept::Memory;
                r.passwordTyped = false;
            }
            // Comes after the row is updated, because the last answer may refresh the lines under
            // the boxes or close the window.
            finished(error);
        };
        if (w.password)
            m_vault.writePassword(w.service, w.user, *w.password, noted);
        else
            m_vault.removePassword(w.service, w.user, noted);
    }
}

void AccountsDialog::showErrors(const QStringList &errors)
{
    // One error to a line, in place of the text shown before.
    m_errorLine->setText(errors.join(u'\n'));
    m_errorLine->show();
}

} // namespace tarvik
