#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace velbrin::testing {

// A random walk with jumps, which drives the step index both ways: a long signal for the search.
inline std::vector<std::uint8_t> RandomWalk(std::size_t count, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<std::uint8_t> samples(count);
  int level = 128;
  for (std::uint8_t& sample : samples) {
    const unsigned roll = random() % 64;
    level = roll == 0 ? static_cast<int>(random() % 256)
                      : std::clamp(level + static_cast<int>(roll % 9) - 4, 0, 255);
    sample = static_cast<std::uint8_t>(level);
  }
  return samples;
}

}  // namespace velbrin::testing
