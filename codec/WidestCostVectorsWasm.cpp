#include "codec/CostSweep.h"

namespace velbrin {

// WebAssembly SIMD has 128-bit vectors only: the four-lane sweep is the one that maps onto them.
CostVectors WidestCostVectors() {
  return CostVectors::kSse2;
}

}  // namespace velbrin
