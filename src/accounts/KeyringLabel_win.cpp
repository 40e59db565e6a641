#include "KeyringLabel.h"

#include <QTimer>

namespace tarvik
{

// The Windows Credential Manager shows each item under its own target name,
// which QtKeychain makes from the service and the account's key: there is no
// label to give, only done to run, later, as the Secret Service's answer
// would.
void labelSecretItems(const QMap<QString, QString> &, const QString &, QObject *context,
                      std::function<void()> done)
{
    QTimer::singleShot(0, context, [done = std::move(done)] {
        if (done)
            done();
    });
}

} // namespace tarvik
