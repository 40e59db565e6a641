#pragma once

// Callook's JSON by callsign: "status" VALID with the licence holder's name,
// address and location, INVALID for a callsign it does not hold, UPDATING
// while it reloads its data.

#include "ServiceAnswer.h"

#include <QByteArray>

namespace tarvik
{

ServiceAnswer readCallookAnswer(const QByteArray &json);

} // namespace tarvik
