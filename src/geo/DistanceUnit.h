#pragma once

// The operator's choice between miles and kilometres for every distance the
// program shows, kept in the per-user settings store (off: miles).

namespace tarvik
{

bool kilometresChosen();
void chooseKilometres(bool on);

} // namespace tarvik
