// Where the C library has no feature test of its own (Windows, macOS, other C libraries): the
// compiler's, which reads the processor's features once before main.
#include "codec/ProcessorVectors.h"

int velbrin_widest_vector_bits(void) {
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx512f")) {
    return 512;
  }
  return __builtin_cpu_supports("avx2") ? 256 : 128;
}
