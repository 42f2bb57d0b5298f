#include "codec/CostSweep.h"

#include <sys/platform/x86.h>

namespace velbrin {

// Asked of glibc, which read the processor's features when it loaded the program anyway.
// __builtin_cpu_supports would link libgcc's own reader, run before main at every start: its
// CPUID instructions each trap to the hypervisor in a virtual machine, some 0.1 ms in all, for
// every run, the many that never sweep costs too.
CostVectors WidestCostVectors() {
  if (CPU_FEATURE_ACTIVE(AVX512F)) {
    return CostVectors::kAvx512;
  }
  return CPU_FEATURE_ACTIVE(AVX2) ? CostVectors::kAvx2 : CostVectors::kSse2;
}

}  // namespace velbrin
