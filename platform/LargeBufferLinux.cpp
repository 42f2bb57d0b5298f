#include <sys/mman.h>

#include <cstdlib>

#include "platform/LargeBuffer.h"

namespace velbrin::platform {

void* AllocateLargeBuffer(std::size_t alignment, std::size_t size) {
  void* memory = std::aligned_alloc(alignment, size);
  if (memory != nullptr) {
    ::madvise(memory, size, MADV_HUGEPAGE);  // only advice: without it, small pages serve
  }
  return memory;
}

void FreeLargeBuffer(void* memory) {
  std::free(memory);
}

}  // namespace velbrin::platform
