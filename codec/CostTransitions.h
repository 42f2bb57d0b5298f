#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "codec/AdpcmCode.h"
#include "codec/PredictorCosts.h"

namespace velbrin {

// A code that leads into a row of the search: the step index it is taken at and the predictor
// move it makes.
struct IncomingCode {
  std::uint8_t source = 0;
  std::uint8_t move = 0;
};

inline constexpr std::size_t kMostCodes = 16;

// For each step index, the codes that lead to it, one entry for codes that do the same from the
// same step index (at the finest steps several codes make the same move).
struct CostTransitions {
  std::array<std::uint16_t, kStepIndices + 1> first{};  // row r's codes: [first[r], first[r + 1])
  std::array<IncomingCode, kStepIndices * kMostCodes> incoming{};
  std::size_t size = 0;
};

constexpr bool AlreadyIncoming(const CostTransitions& transitions, std::size_t rowFirst,
                               IncomingCode code) {
  for (std::size_t i = rowFirst; i < transitions.size; ++i) {
    if (transitions.incoming[i].source == code.source &&
        transitions.incoming[i].move == code.move) {
      return true;
    }
  }
  return false;
}

// Every code's effect at every step index, from the code's own rules, grouped by the step index
// it leads to.
template <AdpcmCode Code>
constexpr CostTransitions BuildCostTransitions() {
  static_assert((1U << Code::kBits) <= kMostCodes);
  CostTransitions transitions{};
  for (std::size_t row = 0; row < kStepIndices; ++row) {
    transitions.first[row] = static_cast<std::uint16_t>(transitions.size);
    for (std::size_t source = 0; source < kStepIndices; ++source) {
      for (unsigned code = 0; code < (1U << Code::kBits); ++code) {
        const CodeEffect effect =
            Code::Effect(static_cast<std::uint8_t>(source), static_cast<std::uint8_t>(code));
        const IncomingCode incoming{static_cast<std::uint8_t>(source), effect.move};
        if (effect.nextIndex == row &&
            !AlreadyIncoming(transitions, transitions.first[row], incoming)) {
          transitions.incoming[transitions.size++] = incoming;
        }
      }
    }
  }
  transitions.first[kStepIndices] = static_cast<std::uint16_t>(transitions.size);
  return transitions;
}

template <AdpcmCode Code>
inline constexpr CostTransitions kCostTransitions = BuildCostTransitions<Code>();

}  // namespace velbrin
