// The vault as a second program sees it, for the keyring test:
//   vault-tool read SERVICE USER     prints the password; status 1 when none
//   vault-tool write SERVICE USER    keeps the password read from standard
//                                    input; prints the keyring's error, then
//                                    what this session reads back
//   vault-tool remove SERVICE USER
// SERVICE is QRZ, HamQTH or Callook. Status 2 on a keyring error, 3 when the
// vault keeps passwords in memory only.

#include "accounts/CallbookAccounts.h"
#include "accounts/PasswordVault.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <cstdio>

using namespace tarvik;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 64;
    std::optional<DataService> service;
    for (int i = 0; i < kDataServiceCount; ++i) {
        if (dataServiceName(static_cast<DataService>(i)) == args[2])
            service = static_cast<DataService>(i);
    }
    if (!service)
        return 64;
    const QString &verb = args[1];
    const QString &user = args[3];
    PasswordVault vault;
    if (vault.keepsInMemory())
        return 3;
    QTextStream out(stdout);
    int status = 0;
    if (verb == QLatin1String("read")) {
        vault.readPassword(*service, user, [&](const PasswordVault::ReadResult &read) {
            if (!read.error.isEmpty()) {
                out << read.error << '\n';
                status = 2;
            } else if (read.password) {
                out << *read.password;
            } else {
                status = 1;
            }
            app.quit();
        });
    } else if (verb == QLatin1String("write")) {
        QFile in;
        if (!in.open(stdin, QIODevice::ReadOnly))
            return 64;
        const QString password = QString::fromUtf8(in.readLine()).trimmed();
        vault.writePassword(*service, user, password, [&](const QString &error) {
            if (!error.isEmpty()) {
                out << error << '\n';
                status = 2;
            }
            vault.readPassword(*service, user, [&](const PasswordVault::ReadResult &read) {
                out << read.password.value_or(QString());
                app.quit();
            });
        });
    } else if (verb == QLatin1String("remove")) {
        vault.removePassword(*service, user, [&](const QString &error) {
            if (!error.isEmpty()) {
                out << error << '\n';
                status = 2;
            }
            app.quit();
        });
    } else {
        return 64;
    }
    app.exec();
    return status;
}
