#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "codec/CodeClip.h"
#include "codec/CodeRun.h"

namespace velbrin {

// The total squared error of a lower-rate clip's ticks against the recording at 8000/s: what the
// post filter's choice per clip weighs there, since the plain way aims at these ticks exactly.
inline std::uint64_t TicksError(std::span<const std::uint8_t> played, TickRecording ticks) {
  const std::vector<FineLevel> targets = SearchTargets(ticks.samples, ticks.levels);
  const std::size_t count = std::min(played.size(), targets.size());
  return PlayedError(played.first(count), std::span(targets).first(count));
}

// Whether a choice per clip at a lower rate is weighed on the ticks: the optimal encoder's plain
// way aims at them, so weighing the resampled samples instead could keep a filter that plays
// worse than no filter.
inline bool ChoosesFilterOnTicks(const CodingChoice& choice, TickRecording ticks) {
  return choice.rate != CodingRate::Full && choice.encoder == Encoder::Optimal &&
         choice.filter == PostFilterChoice::Auto && !ticks.samples.empty();
}

}  // namespace velbrin
