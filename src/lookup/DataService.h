#pragma once

// The callbooks' data services: the machine-readable answers some callbooks
// give beside their pages. A service belongs to one source of the catalogue;
// its account (user name, password) is the operator's, kept outside the
// lookup (the password in the desktop's keyring), and handed in per lookup.

#include "LookupSource.h"

#include <QString>

#include <functional>
#include <optional>

namespace tarvik
{

enum class DataService {
    Qrz,     // XML service, subscribers: user name and password give a session key
    HamQth,  // XML service, free account: user name and password give a session id
    Callook, // JSON by callsign, no account
    Count
};

constexpr int kDataServiceCount = static_cast<int>(DataService::Count);

// The user name and password of a service's account; both empty for Callook.
struct ServiceLogin {
    QString user;
    QString password;
};

// How the lookup asks for a service's login when it needs one: the answer
// may come later (the keyring answers asynchronously) and is nothing when no
// password is known (none stored, the operator declined to give one).
using LoginProvider = std::function<void(DataService service,
                                         std::function<void(std::optional<ServiceLogin>)> answer)>;

} // namespace tarvik
