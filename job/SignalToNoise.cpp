#include "job/SignalToNoise.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velbrin {

double SignalToNoiseDb(std::span<const std::uint8_t> input, std::span<const std::uint8_t> decoded) {
  constexpr std::int64_t kMidLevel = 128;
  // Integer sums are exact, whatever the length.
  std::int64_t signal = 0;
  std::int64_t noise = 0;
  std::size_t count = std::min(input.size(), decoded.size());
  for (std::size_t i = 0; i < count; ++i) {
    std::int64_t centred = input[i] - kMidLevel;
    std::int64_t error = std::int64_t{decoded[i]} - input[i];
    signal += centred * centred;
    noise += error * error;
  }
  if (noise == 0) {
    return std::numeric_limits<double>::infinity();
  }
  if (signal == 0) {
    return -std::numeric_limits<double>::infinity();
  }
  return 10 * std::log10(static_cast<double>(signal) / static_cast<double>(noise));
}

}  // namespace velbrin
