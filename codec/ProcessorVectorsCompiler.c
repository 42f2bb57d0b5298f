// Where the C library has no feature test of its own (Windows, macOS, other C libraries): the
// compiler's, which reads the processor's features once before main. A processor other than
// x86 (an Apple M1) takes the narrower width, which the sweep's code for any processor has.
#include "codec/ProcessorVectors.h"

int velbrin_widest_vector_bits(void) {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx512f")) {
    return 512;
  }
  return __builtin_cpu_supports("avx2") ? 256 : 128;
#else
  return 128;
#endif
}
