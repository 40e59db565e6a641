#pragma once

// A write past the file-size limit (ulimit -f) raises SIGXFSZ, whose default
// ends the program on the spot and loses what it had not saved. Ignored, the
// write fails with EFBIG instead and the save is reported ("file too large")
// and tried again like any other failed save.

namespace tarvik
{

// For each program's main, before anything is written. False when the
// system refused.
bool ignoreFileSizeSignal();

} // namespace tarvik
