#pragma once

#include <cstddef>

namespace velbrin::platform {

// `size` bytes (a multiple of `alignment`) on an `alignment` boundary, offered to the system for
// huge pages where it takes such advice; nullptr when there is no room. Freed by FreeLargeBuffer.
void* AllocateLargeBuffer(std::size_t alignment, std::size_t size);
void FreeLargeBuffer(void* memory);

}  // namespace velbrin::platform
