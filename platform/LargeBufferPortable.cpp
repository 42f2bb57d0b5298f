// No advice to give: the system's own pages serve.
#include <cstdlib>

#include "platform/LargeBuffer.h"

namespace velbrin::platform {

void* AllocateLargeBuffer(std::size_t alignment, std::size_t size) {
  return std::aligned_alloc(alignment, size);
}

void FreeLargeBuffer(void* memory) {
  std::free(memory);
}

}  // namespace velbrin::platform
