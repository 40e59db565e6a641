#pragma once

// The operator's callbook accounts as the lookup uses them: per data service
// the user name and whether lookups ask the service, and the second source
// to try when the chosen callbook fails. Kept in the per-user settings store
// (group "Accounts"); the passwords are not here but in the keyring
// (PasswordVault).

#include "lookup/DataService.h"
#include "lookup/LookupSource.h"
#include "lookup/ServiceChoice.h"
#include "prefs/Preference.h"

#include <QString>

#include <array>
#include <optional>

class QSettings;

namespace tarvik
{

// "QRZ", "HamQTH", "Callook": the service's name in the settings, in the
// keyring's keys and on the accounts dialog.
QString dataServiceName(DataService service);

// Whether a service logs in with an account of the operator's (Callook does not).
bool needsAccount(DataService service);

struct CallbookAccounts {
    struct Account {
        QString user;
        // Nothing: the operator has not chosen, and the service is on when
        // an account is set (QRZ, HamQTH); Callook is off until chosen.
        std::optional<bool> use;
    };
    std::array<Account, kDataServiceCount> accounts;
    // "If the callbook fails, ask": a source that looks stations up, or none.
    std::optional<SourceIndex> askNext;

    const Account &account(DataService service) const
    {
        return accounts[static_cast<size_t>(service)];
    }
    Account &account(DataService service) { return accounts[static_cast<size_t>(service)]; }

    QString user(DataService service) const { return account(service).user; }
    // The service can be asked: it needs no account, or one is set.
    bool isSetUp(DataService service) const;
    // Lookups at the service's source ask the service instead of reading the
    // page. Callook's service, off by default, still serves as a fallback
    // (isSetUp) whatever this says.
    bool isOn(DataService service) const;
    // What a lookup may ask, as these accounts set it.
    ServiceChoice choice() const;
};

// Group "Accounts" of the store: "<service>/User" and "<service>/Use" (the
// latter only once the operator chose), "AskNext" (a source index, -1 for
// none). A user name is trimmed; an AskNext that names no source that looks
// stations up reads as none.
CallbookAccounts readCallbookAccounts(QSettings &store);
void writeCallbookAccounts(QSettings &store, const CallbookAccounts &accounts);
// The accounts in the program's own store, read and written whole; the
// window's lookups follow it (read once, and again when the accounts window
// saves).
extern const GroupPreference<CallbookAccounts> kCallbookAccounts;

} // namespace tarvik
