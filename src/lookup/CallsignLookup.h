#pragma once

// One way of looking a callsign up: a callbook's page (PageClient) or one of
// its data services (DataServiceClient). StationLookup walks a list of them
// and need not know which kind each is.

#include "HostBudget.h"
#include "LookupOutcome.h"

#include <QObject>
#include <QString>

#include <memory>

namespace tarvik
{

class CallsignLookup : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The way's name in the program's messages ("eHam", "HamQTH").
    virtual QString name() const = 0;
    // The scheme, host and port it asks; empty when it has none.
    virtual QString host() const = 0;
    // Looks callsign up (as requests carry it); answered follows once for
    // it, unless the same callsign is asked again or cancelled before. A
    // lookup that cannot start answers before this returns. With a budget,
    // the downloads take their time from what the lookup left of the
    // host's (HostBudget).
    virtual void lookUp(const QString &callsign, std::shared_ptr<HostBudget> budget = {}) = 0;
    virtual void cancel(const QString &callsign) = 0;
    virtual void cancelAll() = 0;

Q_SIGNALS:
    // The outcome's kind, station, reason and login state; where it came
    // from is the asker's to add.
    void answered(const QString &callsign, const tarvik::LookupOutcome &outcome);
};

} // namespace tarvik
