#pragma once

// The label a person reads in the keyring's own tools (Seahorse, secret-tool)
// for the items QtKeychain keeps: QtKeychain names each item after its
// service alone ("Tarvik"), so the items of two accounts would look alike.

#include <QMap>
#include <QString>

#include <functional>

class QObject;

namespace tarvik
{

// Gives every unlocked item of the Secret Service that has these attributes
// the label. done runs once, later, from the event loop of the context's
// thread, also when no item matches or no Secret Service answers (an item
// keeps the label it had).
void labelSecretItems(const QMap<QString, QString> &attributes, const QString &label,
                      QObject *context, std::function<void()> done);

} // namespace tarvik
