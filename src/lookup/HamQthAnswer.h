#pragma once

// HamQTH's XML service: the answer to a log-in (<session><session_id>), to a
// callsign (<search>), or an error (<session><error>).

#include "ServiceAnswer.h"

#include <QByteArray>

namespace tarvik
{

ServiceAnswer readHamQthAnswer(const QByteArray &xml);

} // namespace tarvik
