#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

namespace velbrin {

// The step sizes of both codecs, finest first. A code moves the predictor by fractions of the
// step at the current step index, and every code moves the index.
inline constexpr std::array<std::uint8_t, 22> StepTable = {
    2,   3,   4,  6,    // silence and the quietest passages
    8,   10,  13, 16,   // soft speech
    19,  23,  27, 32,   // normal speech
    37,  43,  50, 58,   // loud speech
    67,  77,  88, 100,  // attacks and steep edges
    113, 127,           // full-scale swings; 127 keeps every increment within 8 bits
};

inline constexpr int kMaxStepIndex = static_cast<int>(std::size(StepTable)) - 1;

// The step index after a code that asks to move it by `change`, held to the table.
constexpr std::uint8_t MovedStepIndex(std::uint8_t index, int change) {
  return static_cast<std::uint8_t>(std::clamp(index + change, 0, kMaxStepIndex));
}

}  // namespace velbrin
