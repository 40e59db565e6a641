#pragma once

// Which data services a lookup may ask, as the operator's accounts set them:
// a plain value the window and tarvik-cli make from the accounts before
// each lookup, so that the lookup itself knows nothing of where they live.

#include "DataService.h"
#include "LookupSource.h"

#include <array>
#include <optional>

namespace tarvik
{

struct ServiceChoice {
    // The service can be asked: it needs no account (Callook), or one is set.
    std::array<bool, kDataServiceCount> setUp{};
    // Lookups at the service's source ask the service instead of the page.
    std::array<bool, kDataServiceCount> on{};
    // "If the callbook fails, ask": the second source, or none.
    std::optional<SourceIndex> askNext;
    // The service the operator asked for by name (tarvik-cli's --service):
    // a lookup that has no account or password for it ends there, instead
    // of going on to the page as if the service had never been asked.
    std::optional<DataService> demanded;

    bool isSetUp(DataService s) const { return setUp[static_cast<size_t>(s)]; }
    bool isOn(DataService s) const { return on[static_cast<size_t>(s)]; }

    // No accounts: only Callook's service, and only as a fallback.
    static ServiceChoice defaults();
    // From the accounts' own answers per service.
    template <typename SetUp, typename On>
    static ServiceChoice from(SetUp isSetUp, On isOn, std::optional<SourceIndex> askNext)
    {
        ServiceChoice choice;
        for (int i = 0; i < kDataServiceCount; ++i) {
            const auto s = static_cast<DataService>(i);
            choice.setUp[static_cast<size_t>(i)] = isSetUp(s);
            choice.on[static_cast<size_t>(i)] = isOn(s);
        }
        choice.askNext = askNext;
        return choice;
    }
};

// The data service of a source: QRZ's XML, HamQTH's, Callook's JSON; none
// for the other sources.
std::optional<DataService> dataServiceOf(SourceIndex source);

} // namespace tarvik
