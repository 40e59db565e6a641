#include "StandardStreams.h"

namespace tarvik
{

// POSIX streams carry bytes as written.
void keepStandardStreamsBinary() {}

} // namespace tarvik
