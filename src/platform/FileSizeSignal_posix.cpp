/*
 * Ignores SIGXFSZ for the whole process through sigaction, and returns whether that call
 * succeeded.
 */
#include "FileSizeSignal.h"

#include <csignal>

namespace tarvik
{

bool ignoreFileSizeSignal()
{
    struct sigaction action = {};
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    return sigaction(SIGXFSZ, &action, nullptr) == 0;
}

} // namespace tarvik
