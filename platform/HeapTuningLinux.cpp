// glibc's malloc settings.
#include <malloc.h>

#include "platform/HeapTuning.h"

namespace velbrin::platform {

// A run's buffers and texts are up to about 400 KiB each.
void KeepFreedMemory() {
  constexpr int kLargestHeapAllocation = 4 << 20;  // above any one output's text
  constexpr int kNeverTrimBelow = 256 << 20;
  constexpr int kHeapGrowth = 8 << 20;
  mallopt(M_MMAP_THRESHOLD, kLargestHeapAllocation);
  mallopt(M_TRIM_THRESHOLD, kNeverTrimBelow);
  mallopt(M_TOP_PAD, kHeapGrowth);
}

}  // namespace velbrin::platform
