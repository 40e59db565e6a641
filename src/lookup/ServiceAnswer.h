#pragma once

// What a callbook's data service answered, read from its XML or JSON by one
// pure function per service (QrzXmlAnswer, HamQthAnswer, CallookAnswer); the
// client (DataServiceClient) makes it the lookup's outcome.

#include "LookupFlow.h"

#include <QString>

namespace tarvik
{

// The kinds of answer the three services give. The services' own error
// texts are recognised but never shown: the operator reads ours.
enum class ServiceOutcome {
    Found,          // a record for the callsign (its name may still be empty)
    LoggedIn,       // a log-in answer that gives a session key
    NotFound,       // the service has no such callsign
    SessionExpired, // the key is no longer good: log in again
    WrongLogin,     // user name or password refused
    NoSubscription, // the account lacks the subscription the service needs
    Unavailable,    // the service says it cannot answer now
    Unreadable,     // not an answer of that service at all
};

// The largest answer a data service gives: a record is a few kilobytes.
// Larger ones are refused as they arrive and by the readers.
inline constexpr qsizetype kMaxServiceAnswerBytes = 64 * 1024;

struct ServiceAnswer {
    ServiceOutcome outcome = ServiceOutcome::Unreadable;
    // For Found: the record as the page rules give it (texts cleaned as a
    // record stores them, the city's postal code trimmed, the locator's
    // position when the record gives none).
    LookedUpStation station;
    // The session key or id the answer carries; empty when it carries none.
    QString sessionKey;
};

} // namespace tarvik

namespace tarvik
{

// A record of a service made into the station the page rules would give:
// the first name from the full name when the record names none, the city's
// postal code trimmed (trimCityTail), the locator's position when the record
// gives no coordinates, every text as a record stores it.
void finishServiceStation(LookedUpStation &station);

} // namespace tarvik
