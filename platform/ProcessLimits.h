#pragma once

#include <cstdint>
#include <optional>

namespace velbrin::platform {

// The processors the system has online; at least 1.
unsigned ProcessorsOnline();

// The process's limit on its address space (RLIMIT_AS); nothing when there is none.
std::optional<std::uint64_t> AddressSpaceLimit();

// The stack a new thread gets when the stack limit says (RLIMIT_STACK); nothing when it does not.
std::optional<std::uint64_t> ThreadStackLimit();

}  // namespace velbrin::platform
