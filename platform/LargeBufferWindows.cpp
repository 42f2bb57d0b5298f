// Windows' C runtime has no aligned_alloc; its aligned blocks have their own free.
#include <malloc.h>

#include "platform/LargeBuffer.h"

namespace velbrin::platform {

void* AllocateLargeBuffer(std::size_t alignment, std::size_t size) {
  return ::_aligned_malloc(size, alignment);
}

void FreeLargeBuffer(void* memory) {
  ::_aligned_free(memory);
}

}  // namespace velbrin::platform
