#pragma once

#include <cstdint>

namespace velbrin::platform {

// The bytes of address space the process already uses; 0 when the system does not tell.
std::uint64_t AddressSpaceInUse();

}  // namespace velbrin::platform
