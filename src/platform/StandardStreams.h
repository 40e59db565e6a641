#pragma once

// tarvik-cli's output is the same bytes on every system: a script that reads
// it, or a file it is redirected to, gets "\n" line ends and the UTF-8 it
// wrote. (The C runtime of Windows would turn each "\n" into "\r\n".)

namespace tarvik
{

// For tarvik-cli's main, before anything is read or written.
void keepStandardStreamsBinary();

} // namespace tarvik
