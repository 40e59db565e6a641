#pragma once

// The lookup values the main window keeps between a lookup's request and its
// answer, and the callbook source in use.

#include <QString>

namespace tarvik
{

struct LookupState {
    // The callbook in use, a SourceIndex value: 0 eHam, 1 QRZ, 2 QRZCQ,
    // 3 Callook, 4 HamCall, 5 and 6 the CD-ROM entries. Not stored; start-up
    // makes defaultSource current.
    int CurrentSource = 0;
    // The Database menu caption of CurrentSource; empty for the CD-ROM entries.
    QString SourceName;

    QString LookupCallsign;
    double LookupLatitude = 0; // 0 0: no position
    double LookupLongitude = 0;
    QString GridSquare;
    // Set by the Update command: the next page found updates every copy of
    // the record instead of adding one.
    bool UpdateMode = false;
};

} // namespace tarvik
