#pragma once

// Whether the system's keyring can be asked at all (on Linux the Secret
// Service on the session bus, on Windows the Credential Manager); where it
// cannot, the vault keeps passwords in memory for the run.

namespace tarvik
{

bool keyringReachable();

} // namespace tarvik
