/*
 * Reads and writes one boolean, opening the settings store on each call; an unset key reads as
 * miles.
 */
#include "geo/DistanceUnit.h"

#include "platform/SettingsStore.h"

namespace tarvik
{

namespace
{
const QString kKilometresKey = QStringLiteral("Units/Kilometres");
}

bool kilometresChosen()
{
    return openSettingsStore()->value(kKilometresKey, false).toBool();
}

void chooseKilometres(bool on)
{
    openSettingsStore()->setValue(kKilometresKey, on);
}

} // namespace tarvik
