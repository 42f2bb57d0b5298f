#pragma once

#include <cstdint>

namespace velbrin {

// A clip's loop, in samples from its first: it plays `start` to the sample before `end`, then
// again from `start`.
struct SampleLoop {
  std::uint32_t start = 0;
  std::uint32_t end = 0;

  friend bool operator==(const SampleLoop&, const SampleLoop&) = default;
};

}  // namespace velbrin
