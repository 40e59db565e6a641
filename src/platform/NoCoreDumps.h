#pragma once

// A process that holds a password in memory must not leave it in a core
// file. Called where a password enters memory (the vault, the login
// providers, a password typed in a window or on a terminal).

namespace tarvik
{

// Turns core dumps off for the rest of the process's life: the kernel no
// longer writes a core file of it (nor hands one to a crash collector), and
// no other process of the same user may read its memory through ptrace or
// /proc/PID/mem. The core file size limit goes to 0 as well, should the
// first refusal ever be undone. Calling it again does nothing more.
void keepOutOfCoreDumps();

} // namespace tarvik
