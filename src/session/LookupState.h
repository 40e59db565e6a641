#pragma once

// What the main window shows of the lookups: the callbook source in use, and
// whether the next answer updates a record.

#include <QString>

namespace tarvik
{

struct LookupState {
    // The callbook in use, a SourceIndex value: 0 eHam, 1 QRZ, 2 QRZCQ,
    // 3 Callook, 4 HamCall, 5 and 6 the CD-ROM entries. Not stored; start-up
    // makes defaultSource current.
    int currentSource = 0;
    // The Database menu caption of currentSource; empty for the CD-ROM entries.
    QString sourceName;
    // Set by the Update command: the next page found updates every copy of
    // the record instead of adding one.
    bool updateMode = false;
};

} // namespace tarvik
