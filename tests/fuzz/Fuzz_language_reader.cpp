// LoadLanguage's reader on any bytes as a language file: parsed, then
// applied to the language texts and the captions as loading does.

#include "FuzzSupport.h"
#include "platform/AtomicFile.h"
#include "platform/TextCodec.h"
#include "session/LanguageFile.h"

#include <QDir>

using namespace tarvik;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUpOnce();
    // The static runs this lambda for the first input only. Each later input writes over the same
    // file, the one for index 0, so nothing piles up in the folder.
    static const QString folder = [] {
        const QString f = fuzz::scratchFolder() + QStringLiteral("/data");
        QDir().mkpath(f + QStringLiteral("/Languages"));
        return f;
    }();
    const QByteArrayView bytes = fuzz::bytesOf(data, size);

    const LanguageFile parsed = parseLanguageFile(splitLines(decodeWindows1252(bytes)));
    if (parsed.values.size() > 56)
        fuzz::fail("more than 56 values");
    // Any other status may come with fewer values; Complete alone promises all 56.
    if (parsed.status == LanguageFileStatus::Complete && parsed.values.size() != 56)
        fuzz::fail("complete file without 56 values");

    // The same bytes now go through the disk, so that loading can be held against the direct parse
    // above.
    if (!writeFileAtomically(languageFilePath(folder, 0), bytes))
        fuzz::fail("cannot write the language file");
    // Fresh for each input, so that no text of an earlier one carries over.
    LanguageTexts texts;
    const LanguageLoadResult loaded = loadLanguageTexts(folder, 0, texts);
    if (loaded.status != parsed.status)
        fuzz::fail("loading and parsing disagree");
    if (loaded.status == LanguageFileStatus::WrongVersion && !loaded.captions.isEmpty())
        fuzz::fail("a file of another version was applied");
    return 0;
}
