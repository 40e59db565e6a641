// The settings file reader on any bytes: it never fails, and the file it
// would write reads back into the same settings (so a second start shows
// what the first saved).

#include "FuzzSupport.h"
#include "platform/TextCodec.h"
#include "prefs/SettingsFile.h"

using namespace tarvik;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUpOnce();
    static const QList<MapRow> catalogue{{QStringLiteral("Europe Map.bmp"), {}, {}},
                                         {QStringLiteral("UK Map.bmp"), {}, {}},
                                         {QStringLiteral("World Map.bmp"), {}, {}}};
    const QStringList lines = splitLines(decodeWindows1252(fuzz::bytesOf(data, size)));
    const Settings read = settingsFromLines(lines, catalogue);
    const QStringList written = settingsLines(read);
    const QByteArray file = encodeLines(written);
    const Settings again = settingsFromLines(splitLines(decodeWindows1252(file)), catalogue);
    if (settingsLines(again) != written)
        fuzz::fail("settings change when written and read again", written.join(u'|'));
    return 0;
}
