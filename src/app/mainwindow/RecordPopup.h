#pragma once

// What the record popup menu shows for the row it opens on: the captions
// that carry the row's callsign, nickname or the source name, and which
// entries are visible or usable. The window copies this onto its menu.

#include "records/CallRecord.h"
#include "records/ListNumbers.h"
#include "session/LanguageTexts.h"

#include <QString>

#include <array>

namespace tarvik
{

struct PopupEntry {
    QString caption;
    bool visible = true;
    bool enabled = true;
};

struct RecordPopupEntries {
    PopupEntry showPic;       // mnuShowPic: only when the row's thumbnail file exists
    PopupEntry name;          // mnuName
    PopupEntry streetView;    // mnuStView(0)
    PopupEntry satelliteView; // mnuStView(1)
    PopupEntry manUpdate;     // mnuManUpdate
    PopupEntry update;        // mnuUpdate
    PopupEntry del;           // mnu3
    PopupEntry addCall;       // submenu mnuAddCall
    std::array<PopupEntry, kListCount> addTo;    // mnuAddTo(1..5)
    std::array<PopupEntry, kListCount> addAllTo; // mnuAddAllTo(1..5)
};

struct RecordPopupContext {
    const LanguageTexts *texts = nullptr;
    QString sourceName;
    // The list selector's entries as it shows them, list 1 first.
    std::array<QString, kListCount> selectorEntries;
    int currentList = 1;
    bool thumbnailExists = false;
};

// The entries for a right click on record. Every "xxx" and "???" is replaced.
RecordPopupEntries recordPopupEntries(const CallRecord &record, const RecordPopupContext &context);

} // namespace tarvik
