#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "codec/AdpcmCode.h"
#include "codec/CostTransitions.h"
#include "codec/PredictorCosts.h"

namespace velbrin {

// An incoming code with the row it leads into.
struct RoutedCode {
  std::uint8_t source = 0;
  std::uint8_t move = 0;
  std::uint8_t row = 0;
};

// Every incoming code of a code kind, ordered by move, then row and source. With the two-tap
// filter a code's error depends on its move alone, whatever rows it joins, so codes of one move
// side by side share one read of it.
template <AdpcmCode Code>
constexpr auto BuildCodesByMove() {
  constexpr const CostTransitions& transitions = kCostTransitions<Code>;
  std::array<RoutedCode, transitions.size> codes{};
  std::size_t next = 0;
  for (std::size_t row = 0; row < kStepIndices; ++row) {
    for (std::size_t i = transitions.first[row]; i < transitions.first[row + 1]; ++i) {
      codes[next++] = {transitions.incoming[i].source, transitions.incoming[i].move,
                       static_cast<std::uint8_t>(row)};
    }
  }
  std::sort(codes.begin(), codes.end(), [](RoutedCode a, RoutedCode b) {
    if (a.move != b.move) {
      return a.move < b.move;
    }
    return a.row != b.row ? a.row < b.row : a.source < b.source;
  });
  return codes;
}

template <AdpcmCode Code>
inline constexpr auto kCodesByMove = BuildCodesByMove<Code>();

}  // namespace velbrin
