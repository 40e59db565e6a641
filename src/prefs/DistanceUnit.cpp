/*
 * Defines the one object that readers and followers of the unit share.
 */
#include "DistanceUnit.h"

namespace tarvik
{

const Preference<bool> kDistancesInKilometres{QStringLiteral("Units/Kilometres"), false};

} // namespace tarvik
