#include "job/SignalToNoise.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velbrin {

double SignalToNoiseDb(std::span<const std::uint8_t> input, std::span<const std::uint8_t> decoded) {
  constexpr int kMidLevel = 128;
  double signal = 0;
  double noise = 0;
  std::size_t count = std::min(input.size(), decoded.size());
  for (std::size_t i = 0; i < count; ++i) {
    double centred = input[i] - kMidLevel;
    double error = static_cast<int>(decoded[i]) - static_cast<int>(input[i]);
    signal += centred * centred;
    noise += error * error;
  }
  if (noise == 0) {
    return std::numeric_limits<double>::infinity();
  }
  if (signal == 0) {
    return -std::numeric_limits<double>::infinity();
  }
  return 10 * std::log10(signal / noise);
}

}  // namespace velbrin
