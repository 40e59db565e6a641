/*
 * Turns stored accounts into what a lookup may ask, and moves them between memory and the settings
 * store. isSetUp rests on the user name, isOn on isSetUp and the operator's choice, and choice()
 * hands both to ServiceChoice along with askNext. Reading and writing walk the services by index
 * and share the key helpers, so a change to one must be matched in the other.
 */
#include "CallbookAccounts.h"

#include <QSettings>

namespace tarvik
{

namespace
{

const QString kGroup = QStringLiteral("Accounts");
const QString kAskNext = QStringLiteral("AskNext");

QString userKey(DataService service)
{
    return dataServiceName(service) + QStringLiteral("/User");
}

QString useKey(DataService service)
{
    return dataServiceName(service) + QStringLiteral("/Use");
}

DataService serviceAt(int i)
{
    return static_cast<DataService>(i);
}

// A null source counts as not looking up, so a stored index can be tested here before it is cast
// to SourceIndex.
bool looksUpAt(int index)
{
    const LookupSource *s = sourceAt(index);
    return s && s->looksUp();
}

} // namespace

QString dataServiceName(DataService service)
{
    switch (service) {
    case DataService::Qrz:
        return QStringLiteral("QRZ");
    case DataService::HamQth:
        return QStringLiteral("HamQTH");
    case DataService::Callook:
        return QStringLiteral("Callook");
    case DataService::Count:
        break;
    }
    return QString();
}

bool needsAccount(DataService service)
{
    return service != DataService::Callook;
}

bool CallbookAccounts::isSetUp(DataService service) const
{
    return !needsAccount(service) || !user(service).isEmpty();
}

bool CallbookAccounts::isOn(DataService service) const
{
    // Being set up comes first: a stored Use of true for QRZ with an empty user name still gives
    // off.
    if (!isSetUp(service))
        return false;
    const std::optional<bool> use = account(service).use;
    if (use)
        return *use;
    return needsAccount(service);
}

ServiceChoice CallbookAccounts::choice() const
{
    return ServiceChoice::from([this](DataService s) { return isSetUp(s); },
                               [this](DataService s) { return isOn(s); }, askNext);
}

CallbookAccounts readCallbookAccounts(QSettings &store)
{
    CallbookAccounts result;
    store.beginGroup(kGroup);
    for (int i = 0; i < kDataServiceCount; ++i) {
        const DataService service = serviceAt(i);
        CallbookAccounts::Account &account = result.account(service);
        if (needsAccount(service))
            account.user = store.value(userKey(service)).toString().trimmed();
        // A missing key leaves use empty, which keeps "not chosen" apart from a stored false.
        const QVariant use = store.value(useKey(service));
        if (use.isValid())
            account.use = use.toBool();
    }
    // Text that is no number clears ok, and a number must still pass looksUpAt, so a damaged entry
    // leaves askNext empty.
    bool ok = false;
    const int askNext = store.value(kAskNext, -1).toInt(&ok);
    if (ok && looksUpAt(askNext))
        result.askNext = static_cast<SourceIndex>(askNext);
    store.endGroup();
    return result;
}

void writeCallbookAccounts(QSettings &store, const CallbookAccounts &accounts)
{
    store.beginGroup(kGroup);
    for (int i = 0; i < kDataServiceCount; ++i) {
        const DataService service = serviceAt(i);
        const CallbookAccounts::Account &account = accounts.account(service);
        if (needsAccount(service))
            store.setValue(userKey(service), account.user.trimmed());
        // With no choice, an earlier stored one has to be removed, or the next read would bring it
        // back.
        if (account.use)
            store.setValue(useKey(service), *account.use);
        else
            store.remove(useKey(service));
    }
    store.setValue(kAskNext, accounts.askNext ? static_cast<int>(*accounts.askNext) : -1);
    store.endGroup();
    store.sync();
}

const GroupPreference<CallbookAccounts> kCallbookAccounts{
    static_cast<CallbookAccounts (*)(QSettings &)>(readCallbookAccounts),
    static_cast<void (*)(QSettings &, const CallbookAccounts &)>(writeCallbookAccounts)};

} // namespace tarvik
