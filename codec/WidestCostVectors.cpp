#include "codec/CostSweep.h"
#include "codec/ProcessorVectors.h"

namespace velbrin {

CostVectors WidestCostVectors() {
  switch (velbrin_widest_vector_bits()) {
    case 512:
      return CostVectors::kAvx512;
    case 256:
      return CostVectors::kAvx2;
    default:
      return CostVectors::kSse2;
  }
}

}  // namespace velbrin
