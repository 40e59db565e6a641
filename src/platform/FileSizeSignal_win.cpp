#include "FileSizeSignal.h"

namespace tarvik
{

// Windows has no file-size signal: a write past a limit fails with an error,
// which the save reports as it does any other.
bool ignoreFileSizeSignal()
{
    return true;
}

} // namespace tarvik
