#include "WindowActivation.h"

#include "Pause.h"

namespace tarvik
{

bool ActivateWindow(const QString &caption)
{
    return activateWindowTitled(caption).has_value();
}

bool PasteToTx()
{
    const std::optional<ForeignWindow> window = activateWindowTitled(QStringLiteral("EasyPal"));
    bool sent = false;
    if (window) {
        pauseExcludingInput(kBeforeKeyPause);
        sent = SendF7To(*window);
    }
    pauseExcludingInput(kAfterPastePause);
    return sent;
}

} // namespace tarvik
