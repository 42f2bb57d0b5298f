#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "codec/CodingRate.h"
#include "codec/FineLevel.h"
#include "codec/PlaybackInterpolation.h"
#include "codec/PostFilter.h"
#include "codec/PredictorCosts.h"

namespace velbrin {

// What the player's 8000/s ticks aim at around one code of a clip coded at a lower rate. A tick
// plays a coded sample alone or the interpolation between two neighbours (PlaybackInterpolation.h),
// and after the last sample that sample held; so each code's error depends on its old and its new
// predictor only, as with the two-tap filter, and the search stays exact. At 4000/s code k's
// sample plays alone on tick 2k and tick 2k - 1 plays (2·y_{k-1} + 2·y_k + 2) >> 2, the filter's
// mean; at 6000/s the tick between weighs the old sample 1, 2 or 3 quarters, in turn. A tick past
// the recording's end aims at nothing.
struct TickAim {
  std::optional<FineLevel> between;  // the tick between the old sample and the new, if any
  std::uint32_t oldWeight = 2;       // its quarters of the old sample, 1 to 3
  // The ticks that play the new sample alone: on it, and held after the last.
  std::array<std::optional<FineLevel>, 2> landing;
};

// The recording at 8000/s, tick by tick, that a clip coded at `rate` aims at; none when empty.
struct TickTargets {
  CodingRate rate = CodingRate::Full;
  std::span<const FineLevel> ticks;
};

// The aims of `coded` codes at `rate` whose 8000/s ticks aim at `ticks`: each tick goes to the
// code whose new sample it stands on or after, as InterpolateToPlayback places it.
inline std::vector<TickAim> TickAims(CodingRate rate, std::span<const FineLevel> ticks,
                                     std::size_t coded) {
  std::vector<TickAim> aims(coded);
  const std::size_t step = QuartersPerTick(rate);
  const std::size_t played = std::min(ticks.size(), PlayedCount(coded, rate));
  for (std::size_t tick = 0; tick < played; ++tick) {
    const std::size_t before = tick * step / 4;
    const auto quarters = static_cast<std::uint32_t>(tick * step % 4);
    if (before + 1 >= coded) {
      TickAim& last = aims[coded - 1];
      (last.landing[0] ? last.landing[1] : last.landing[0]) = ticks[tick];
    } else if (quarters == 0) {
      aims[before].landing[0] = ticks[tick];
    } else {
      aims[before + 1].between = ticks[tick];
      aims[before + 1].oldWeight = 4 - quarters;
    }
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
  return ErrorAgainst(Between(before, predictor, 4 - aim.oldWeight), aim.between) +
         ErrorAgainst(predictor, aim.landing[0]) + ErrorAgainst(predictor, aim.landing[1]);
}

// A reached state's kept cost and the most one step adds stay below the filtered way's unreached
// cost: the mixing samples' path costs at most two errors a code, plus the last code's third.
static_assert(std::uint64_t{2 * kMixingSamples + 4} * kLargestError < kFilteredUnreached);

}  // namespace velbrin
