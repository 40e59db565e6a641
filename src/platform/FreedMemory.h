#pragma once

// Hands memory the program has freed back to the system. The allocator
// keeps what a long list freed (it raises its own thresholds to the largest
// block freed), so without this every reload of a long list would leave the
// program a little larger.

namespace tarvik
{

void returnFreedMemory();

} // namespace tarvik
