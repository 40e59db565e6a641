#pragma once

// "Callbook accounts": per data service (QRZ, HamQTH, Callook) the user name,
// the password, whether lookups ask the service, and a Test button that logs
// in and says what happened; below them the source to ask when the chosen
// callbook fails. OK keeps the settings in the per-user store and the
// passwords in the vault; a keyring error is shown and the window stays open.
// Under each password a line says where it is kept (the keyring, or memory
// for this session only), and, once one is typed, where OK will keep it.

#include "accounts/CallbookAccounts.h"
#include "lookup/DataService.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvik
{

class PasswordVault;

class AccountsDialog : public QDialog
{
    Q_OBJECT
public:
    // The vault must outlive the window. The accounts are read from the
    // settings store, the passwords from the vault.
    explicit AccountsDialog(PasswordVault &vault, QWidget *parent = nullptr);
    ~AccountsDialog() override;

    // What the operator is asked where no keyring keeps the password: the
    // service, the user name, and that the answer lasts this session only.
    static QString passwordQuestion(DataService service, const QString &user);

    // The answer to testRequested, shown beside the service's Test button.
    void showTestResult(DataService service, const QString &text);

    // What the controls say now, as the settings would keep it.
    CallbookAccounts accounts() const;

    QLineEdit *userBox(DataService service) const { return row(service).user; }
    QLineEdit *passwordBox(DataService service) const { return row(service).password; }
    QCheckBox *useBox(DataService service) const { return row(service).use; }
    QPushButton *testButton(DataService service) const { return row(service).test; }
    QLabel *testResult(DataService service) const { return row(service).result; }
    QLabel *keptLine(DataService service) const { return row(service).kept; }
    QComboBox *askNextBox() const { return m_askNextBox; }

    void accept() override;

Q_SIGNALS:
    // The Test button: log in with what the boxes say and answer with
    // showTestResult.
    void testRequested(tarvik::DataService service, const tarvik::ServiceLogin &login);
    // OK kept the settings (the passwords may still be on their way).
    void accountsSaved();

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Row {
        QLabel *heading = nullptr;
        QLabel *lblUser = nullptr;
        QLineEdit *user = nullptr;
        QLabel *lblPassword = nullptr;
        QLineEdit *password = nullptr;
        QLabel *noAccount = nullptr; // Callook
        QCheckBox *use = nullptr;
        QPushButton *test = nullptr;
        QLabel *result = nullptr;
        QLabel *kept = nullptr; // where the password is, or where OK puts it
        // The operator turned the service on or off himself.
        bool useChosen = false;
        // What the window opened with: the user name and its password.
        QString openedUser;
        std::optional<QString> openedPassword;
        bool passwordTyped = false;
        // Where the password of the user name the window opened with is.
        enum class Kept { Nowhere, Keyring, Memory } where = Kept::Nowhere;
    };

    const Row &row(DataService service) const { return m_rows[static_cast<size_t>(service)]; }
    Row &row(DataService service) { return m_rows[static_cast<size_t>(service)]; }

    void buildWidgets();
    void retranslate();
    void fillAskNext();
    void userChanged(DataService service);
    void test(DataService service);
    void keepPasswords();
    void showErrors(const QStringList &errors);
    void showWhereKept(DataService service);

    PasswordVault &m_vault;
    CallbookAccounts m_opened;
    std::array<Row, kDataServiceCount> m_rows{};
    QLabel *m_askNextCaption = nullptr;
    QComboBox *m_askNextBox = nullptr;
    QLabel *m_keyringLine = nullptr;
    QLabel *m_errorLine = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    int m_pending = 0;
    QStringList m_errors;
};

} // namespace tarvik
