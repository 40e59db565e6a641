#pragma once

// QRZ's XML data service: the answers to a log-in (a <Session> with a <Key>)
// and to a callsign (a <Callsign> record beside the <Session>), or an
// <Error> in the <Session>.

#include "ServiceAnswer.h"

#include <QByteArray>

namespace tarvik
{

ServiceAnswer readQrzXmlAnswer(const QByteArray &xml);

} // namespace tarvik
