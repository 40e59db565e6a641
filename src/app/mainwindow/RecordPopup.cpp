/*
 * Works out from one record and its context which captions the record popup shows and which
 * entries are visible or enabled. It touches no widget; RecordMenus::showRecordPopup copies the
 * result into the menu.
 */
#include "RecordPopup.h"

#include "geo/Coordinates.h"

namespace tarvik
{

// The texts in the context are used unchecked, so the pointer must not be null.
RecordPopupEntries recordPopupEntries(const CallRecord &record, const RecordPopupContext &context)
{
    using Field = CallRecord::Field;
    const LanguageTexts &t = *context.texts;
    const QString &callsign = record.field(Field::Callsign);
    // The longitude alone decides: zero counts as no position and disables both views, even when a
    // latitude is given.
    const bool hasLongitude =
        coordinatesOf(record.field(Field::Latitude), record.field(Field::Longitude)).longitude != 0;

    RecordPopupEntries e;
    e.showPic.visible = context.thumbnailExists;
    e.name.caption = fillPlaceholders(t.nameEntryText, record.field(Field::Nickname));
    e.streetView.caption = fillPlaceholders(t.streetViewText, callsign);
    e.streetView.enabled = hasLongitude;
    e.satelliteView.caption = fillPlaceholders(t.satelliteViewText, callsign);
    e.satelliteView.enabled = hasLongitude;
    e.manUpdate.caption = fillPlaceholders(t.manualUpdateEntryText, callsign);
    e.update.caption = fillPlaceholders(t.updateEntryText, callsign, context.sourceName);
    e.del.caption = t.deleteEntryText + u' ' + callsign;
    e.addCall.caption = fillPlaceholders(t.addCallEntryText, callsign);
    for (int i = 0; i < kListCount; ++i) {
        // The target is always another list.
        const bool other = i + 1 != context.currentList;
        // With list 3 current, index 2 gives 2 + 1 = 3 and is hidden in both submenus.
        e.addTo[i] = PopupEntry{context.selectorEntries[i], other, true};
        e.addAllTo[i] = PopupEntry{context.selectorEntries[i], other, true};
    }
    return e;
}

} // namespace tarvik
