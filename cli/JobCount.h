#pragma once

#include <cstddef>

namespace velbrin::cli {

// How many recordings -j converts at once when not told: one per online core.
unsigned DefaultJobCount();

// How many of `wanted` workers the process's address-space limit (ulimit -v) leaves room for,
// at least one: each takes a thread's stack and its run's buffers, and the importer's libraries
// must still load once. `wanted` when there is no limit.
std::size_t WorkersWithinAddressSpace(std::size_t wanted);

}  // namespace velbrin::cli
