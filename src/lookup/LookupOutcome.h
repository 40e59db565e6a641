#pragma once

// How one lookup of a callsign ended: the one result every way of looking
// up gives (a callbook's page, a data service), StationLookup passes on with
// where it came from, and the window and tarvik-cli store or tell.

#include "DataService.h"
#include "LookupFlow.h"
#include "LookupSource.h"

#include <QMetaType>
#include <QString>

#include <optional>

namespace tarvik
{

struct LookupOutcome {
    enum class Kind {
        Found,           // the station (with a name)
        NoStation,       // a page or record without a name, and nothing said why
        CallNotFound,    // the page says the source has no such callsign
        LoginRequired,   // a QRZ page that asks for a login
        NoPage,          // the page did not arrive, or does not hold the callsign
        ServiceNotFound, // the data service says it has no such callsign
        WrongLogin,      // the data service refused the user name or password
        NoSubscription,  // the account lacks the subscription the service needs
        NoAccount,       // the data service wants an account and has none
        ServiceDown,     // the data service could not be reached or gave no answer
    };
    Kind kind = Kind::NoPage;
    LookedUpStation station; // empty unless found
    bool loggedIn = false;   // the page's login state (pages only)
    // One short translated line for the status line and standard error
    // (empty for Found). It never holds a password, a session key or an
    // address.
    QString reason;

    // The rest is StationLookup's, once a way answered.

    // Where the station came from when not from the chosen source's page
    // ("HamQTH", "QRZ XML", "eHam", "the QRZ page" after QRZ's service
    // failed); empty when it came from that page, asked first.
    QString origin;
    // A station found by a fallback: why the way asked first did not give
    // it (that way's own line: "QRZ XML could not be reached"); empty when
    // the first way gave it, or failed without a word.
    QString passedOver;
    // The callsign the answer is for when it is not the one looked up: a
    // compound call's home call (K1TVK for K1TVK/P); empty otherwise.
    QString askedAs;
    // A station found after a service refused the account: what the
    // operator must still hear of (the refusal's line); empty otherwise.
    QString note;
    // The source whose page or data service gave this answer, and the
    // service when one did; nothing when no way was asked.
    std::optional<SourceIndex> source;
    std::optional<DataService> service;

    bool hasStation() const { return kind == Kind::Found || kind == Kind::NoStation; }
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::LookupOutcome)
