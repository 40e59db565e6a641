/*
 * Splits a line of name=port words and writes a loopback URL into the ServiceHosts field each
 * known name selects, leaving the other fields as they were.
 */
#pragma once

// The fake callbook server program's first line, "eHam=P Callook=P ...",
// read into the services' loopback addresses.

#include "lookup/ServiceHosts.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace tarvik::bench
{

inline void readServicePorts(const QByteArray &line, ServiceHosts &hosts)
{
    for (const QByteArray &word : line.trimmed().split(' ')) {
        const QList<QByteArray> kv = word.split('=');
        // "Callook=8081" splits into two parts and is used; the empty word a doubled space leaves
        // gives only one and is skipped.
        if (kv.size() != 2)
            continue;
        const QString host = QStringLiteral("http://127.0.0.1:") + QString::fromLatin1(kv[1]);
        if (kv[0] == "eHam")
            hosts.eHam = host;
        else if (kv[0] == "Callook")
            hosts.callook = host;
        else if (kv[0] == "QRZXML")
            hosts.qrzXml = host;
        else if (kv[0] == "HamQTH")
            hosts.hamQth = host;
        else if (kv[0] == "QRZFiles")
            hosts.qrzFiles = host;
    }
}

} // namespace tarvik::bench
