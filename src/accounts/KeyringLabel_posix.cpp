/*
 * Relabels matching keyring items over D-Bus in two asynchronous steps: one SearchItems call, then
 * one property Set for each unlocked item found. Replies come through whenAnswered, and a shared
 * counter lets the last one run done. The watchers are children of context, so destroying it while
 * calls are pending drops the remaining steps, done included.
 */
#include "KeyringLabel.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

#include <memory>

namespace tarvik
{

namespace
{

const QString kSecrets = QStringLiteral("org.freedesktop.secrets");
const QString kItem = QStringLiteral("org.freedesktop.Secret.Item");

// Runs the continuation once its reply came, on the context's thread.
void whenAnswered(const QDBusPendingCall &call, QObject *context,
                  std::function<void(const QDBusPendingCall &)> then)
{
    auto *watcher = new QDBusPendingCallWatcher(call, context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [then](QDBusPendingCallWatcher *w) {
                         // deleteLater frees the watcher only once control is back in the event
                         // loop, so then can still read the reply from it.
                         w->deleteLater();
                         then(*w);
                     });
}

} // namespace

void labelSecretItems(const QMap<QString, QString> &attributes, const QString &label,
                      QObject *context, std::function<void()> done)
{
    // QtDBus can marshal the attribute map as an argument only after its type is registered.
    qDBusRegisterMetaType<QMap<QString, QString>>();
    QDBusMessage search = QDBusMessage::createMethodCall(
        kSecrets, QStringLiteral("/org/freedesktop/secrets"),
        QStringLiteral("org.freedesktop.Secret.Service"), QStringLiteral("SearchItems"));
    search << QVariant::fromValue(attributes);
    QDBusConnection bus = QDBusConnection::sessionBus();
    whenAnswered(
        bus.asyncCall(search), context,
        [bus, label, context, done](const QDBusPendingCall &answer) {
            const QDBusPendingReply<QList<QDBusObjectPath>, QList<QDBusObjectPath>> found = answer;
            // The first list holds the unlocked items, the second the locked ones. An error
            // becomes an empty list and ends like a search without matches.
            const QList<QDBusObjectPath> unlocked =
                found.isError() ? QList<QDBusObjectPath>() : found.argumentAt<0>();
            // With no items the loop below would send nothing, and no reply would run done.
            if (unlocked.isEmpty()) {
                done();
                return;
            }
            // done once the last item answered, whatever it said.
            auto left = std::make_shared<qsizetype>(unlocked.size());
            for (const QDBusObjectPath &item : unlocked) {
                QDBusMessage set = QDBusMessage::createMethodCall(
                    kSecrets, item.path(), QStringLiteral("org.freedesktop.DBus.Properties"),
                    QStringLiteral("Set"));
                // Properties.Set expects a variant as its value, hence the QDBusVariant around the
                // label.
                set << kItem << QStringLiteral("Label")
                    << QVariant::fromValue(QDBusVariant(QVariant(label)));
                whenAnswered(QDBusConnection(bus).asyncCall(set), context,
                             [left, done](const QDBusPendingCall &) {
                                 // With two items the counter goes from 2 to 1 to 0, and the
                                 // second reply runs done.
                                 if (--*left == 0)
                                     done();
                             });
            }
        });
}

} // namespace tarvik
