#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "codec/FineLevel.h"
#include "codec/PostFilter.h"
#include "codec/PredictorCosts.h"

namespace velbrin {

// What the player's ticks aim at around one code of a clip coded at 4000/s. Code k's decoded
// sample y_k plays alone on tick 2k, and tick 2k - 1 plays the interpolation halfway from y_{k-1},
// (2·y_{k-1} + 2·y_k + 2) >> 2, which is the two-tap filter's mean of both; the last sample is held
// for one more tick. So each code's error depends on the old and the new predictor, as with the
// filter, and the search stays exact. A tick past the recording's end aims at nothing.
struct TickAim {
  std::optional<FineLevel> between;  // tick 2k - 1
  std::optional<FineLevel> landing;  // tick 2k
  std::optional<FineLevel> held;     // tick 2k + 1, of the last code only
};

// The aims of `coded` codes whose 8000/s ticks aim at `ticks`.
inline std::vector<TickAim> HalfRateAims(std::span<const FineLevel> ticks, std::size_t coded) {
  const auto tick = [ticks](std::size_t t) {
    return t < ticks.size() ? std::optional(ticks[t]) : std::nullopt;
  };
  std::vector<TickAim> aims(coded);
  for (std::size_t k = 0; k < coded; ++k) {
    aims[k].between = k > 0 ? tick(2 * k - 1) : std::nullopt;
    aims[k].landing = tick(2 * k);
    aims[k].held = k + 1 == coded ? tick(2 * k + 1) : std::nullopt;
  }
  return aims;
}

inline Cost ErrorAgainst(std::uint8_t played, const std::optional<FineLevel>& target) {
  return target ? SquaredError(played, *target) : 0;
}

// The squared error of the ticks a code plays, from predictor `before` to `predictor`. The search
// keeps the filtered way's unreached costs for this aim, so `filter` is not read.
inline Cost StepError(PostFilter /*filter*/, std::uint8_t before, std::uint8_t predictor,
                      const TickAim& aim) {
  return ErrorAgainst(TwoTapOutput(predictor, before), aim.between) +
         ErrorAgainst(predictor, aim.landing) + ErrorAgainst(predictor, aim.held);
}

// A reached state's kept cost and the most one step adds stay below the filtered way's unreached
// cost: the mixing samples' path costs at most two errors a code, plus the last code's third.
static_assert(std::uint64_t{2 * kMixingSamples + 4} * kLargestError < kFilteredUnreached);

}  // namespace velbrin
