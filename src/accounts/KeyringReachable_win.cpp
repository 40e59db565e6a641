#include "KeyringReachable.h"

namespace tarvik
{

// The Credential Manager is part of every Windows session.
bool keyringReachable()
{
    return true;
}

} // namespace tarvik
