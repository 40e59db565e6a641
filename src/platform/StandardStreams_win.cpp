/*
 * Puts the three standard streams in binary mode; text-mode input would lose CRs and stop at
 * Ctrl-Z.
 */
#include "StandardStreams.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>

namespace tarvik
{

void keepStandardStreamsBinary()
{
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

} // namespace tarvik
