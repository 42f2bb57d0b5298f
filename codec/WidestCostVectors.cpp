#include "codec/CostSweep.h"

namespace velbrin {

CostVectors WidestCostVectors() {
  if (__builtin_cpu_supports("avx512f")) {
    return CostVectors::kAvx512;
  }
  return __builtin_cpu_supports("avx2") ? CostVectors::kAvx2 : CostVectors::kSse2;
}

}  // namespace velbrin
