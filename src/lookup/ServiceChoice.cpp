/*
 * Gives the choice that holds without accounts, and maps a lookup source to its data service.
 */
#include "ServiceChoice.h"

namespace tarvik
{

ServiceChoice ServiceChoice::defaults()
{
    ServiceChoice choice;
    // Only setUp is set, not on: the page is still asked first.
    choice.setUp[static_cast<size_t>(DataService::Callook)] = true;
    return choice;
}

std::optional<DataService> dataServiceOf(SourceIndex source)
{
    switch (source) {
    case SourceIndex::QRZ:
        return DataService::Qrz;
    case SourceIndex::HamQth:
        return DataService::HamQth;
    case SourceIndex::Callook:
        return DataService::Callook;
    default:
        return std::nullopt;
    }
}

} // namespace tarvik
