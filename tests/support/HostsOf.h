#pragma once

// The service addresses of a fake server, as the program reads them from
// its settings (FakeCallbookServer::writeHosts): every service points at the
// fake one, so nothing under test reaches past 127.0.0.1.

#include "FakeCallbookServer.h"
#include "lookup/ServiceHosts.h"

namespace tarvik::test
{

inline ServiceHosts hostsOf(const FakeCallbookServer &server)
{
    using Service = FakeCallbookServer::Service;
    ServiceHosts hosts = ServiceHosts::defaults();
    hosts.eHam = server.host(Service::EHam);
    hosts.qrz = server.host(Service::QRZ);
    hosts.qrzcq = server.host(Service::QRZCQ);
    hosts.callook = server.host(Service::Callook);
    hosts.hamCall = server.host(Service::HamCall);
    hosts.qrzXml = server.host(Service::QRZXML);
    hosts.hamQth = server.host(Service::HamQTH);
    hosts.qrzFiles = server.host(Service::QRZFiles);
    hosts.streetView = server.host(Service::Map);
    hosts.satellite = server.host(Service::Map);
    hosts.maker = server.host(Service::Maker);
    return hosts;
}

} // namespace tarvik::test
