/*
 * Chains window activation, a pause and the key press into one paste sequence.
 */
#include "WindowActivation.h"

#include "Pause.h"

namespace tarvik
{

bool activateWindow(const QString &caption)
{
    return activateWindowTitled(caption).has_value();
}

bool pasteIntoEasyPal()
{
    const std::optional<ForeignWindow> window = activateWindowTitled(QStringLiteral("EasyPal"));
    bool sent = false;
    if (window) {
        // sendF7To looks at the focus after this pause, so a focus lost meanwhile yields false.
        pauseExcludingInput(kBeforeKeyPause);
        sent = sendF7To(*window);
    }
    pauseExcludingInput(kAfterPastePause);
    return sent;
}

} // namespace tarvik
