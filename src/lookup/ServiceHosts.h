#pragma once

// The addresses of the outside services, kept in the per-user settings store
// (group "Hosts") so that operators and tests can point them elsewhere.

#include <QString>

class QSettings;

namespace tarvik
{

// Each address is a scheme and host with an optional port and no trailing
// slash ("https://www.qrz.com", "http://127.0.0.1:8080"). An empty address
// means the service is not used.
struct ServiceHosts {
    QString eHam;
    QString qrz;
    QString qrzcq;
    QString callook;
    QString hamCall;
    QString qrzXml;     // QRZ's XML data service (Callook's JSON is on its callook host)
    QString hamQth;     // HamQTH's XML service
    QString qrzFiles;   // QRZ's picture file host
    QString streetView; // map service, street view
    QString satellite;  // map service, satellite view
    QString maker;      // the update check; empty: no check
    // The domain name as QRZCQ prints it on its pages; its name rule starts there.
    QString qrzcqMarker;

    // The public hosts over HTTPS (plain HTTP would send login cookies
    // unprotected and leave the peer unchecked).
    static ServiceHosts defaults();
};

// Reads group "Hosts" of the store; a missing key keeps its default. A value
// that is not an http or https address with a host is ignored too, and a
// trailing slash is dropped. The marker is taken as it stands.
ServiceHosts readServiceHosts(QSettings &store);
// The same from the program's own store (Preferences).
ServiceHosts readServiceHosts();

} // namespace tarvik
