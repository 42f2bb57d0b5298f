#include "codec/StartPredictor.h"

#include <cstdlib>

namespace velbrin {

std::uint8_t StartPredictor(std::span<const std::uint8_t> samples, std::uint8_t debugBase,
                            std::uint8_t debugOption) {
  const std::uint8_t base = debugOption != 0 ? debugBase : 0;
  if (samples.empty()) {
    return base;
  }
  const int first = samples[0];
  const int second = samples.size() > 1 ? samples[1] : first;
  return static_cast<std::uint8_t>(base - std::abs(second - first));
}

}  // namespace velbrin
