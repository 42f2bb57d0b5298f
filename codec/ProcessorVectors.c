// glibc's feature test is asked from C: its header's inline functions return _Bool, which only
// GCC accepts in C++.
#include "codec/ProcessorVectors.h"

#include <sys/platform/x86.h>

// Asked of glibc, which read the processor's features when it loaded the program anyway.
// __builtin_cpu_supports would link the compiler's own reader, run before main at every start:
// its CPUID instructions each trap to the hypervisor in a virtual machine, some 0.1 ms in all,
// for every run, the many that never sweep costs too.
int velbrin_widest_vector_bits(void) {
  if (CPU_FEATURE_ACTIVE(AVX512F)) {
    return 512;
  }
  return CPU_FEATURE_ACTIVE(AVX2) ? 256 : 128;
}
