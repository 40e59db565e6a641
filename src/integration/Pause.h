#pragma once

// Short waits that keep the program's own non-input events flowing: while we
// wait for another program to paste, it fetches the clipboard from us, so the
// clipboard must keep being served, but the operator's clicks and keys must
// not run anything of ours in between.

#include <chrono>

namespace tarvik
{

// Waits the given time, measured on a monotonic clock (a change of the time
// of day or midnight does not shorten or lengthen it). User input that
// arrives meanwhile is held back and delivered after the pause.
void pauseExcludingInput(std::chrono::milliseconds length);

} // namespace tarvik
