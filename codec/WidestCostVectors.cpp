#include "codec/CostSweep.h"

namespace velbrin {

CostVectors WidestCostVectors() {
  return __builtin_cpu_supports("avx2") ? CostVectors::kAvx2 : CostVectors::kSse2;
}

}  // namespace velbrin
