#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>

#include "codec/FineLevel.h"
#include "codec/StepTable.h"

namespace velbrin {

inline constexpr std::size_t kPredictors = 256;
inline constexpr std::size_t kStepIndices = std::size(StepTable);

// A total of squared errors in (1/2048 step)², signed so that every vector width compares it in
// one instruction.
using Cost = std::int64_t;

// The least total squared error of the samples so far over every code sequence that leaves the
// decoder at one predictor, for one step index: a row of the search, indexed by predictor. The row
// is kept twice over, so that reading it rotated by any predictor move is one contiguous read.
using CostRow = std::array<Cost, 2 * kPredictors>;

// A cost for every decoder state after some samples, a row per step index.
struct alignas(64) CostRows {
  std::array<CostRow, kStepIndices> rows;

  Cost At(std::size_t stepIndex, std::uint8_t predictor) const {
    return rows[stepIndex][predictor];
  }
};

inline constexpr Cost kLargestError = Cost{kHighestFineLevel} * kHighestFineLevel;
// The longest clip the search takes: the most samples a sound bank's clip holds.
inline constexpr std::size_t kLongestSearch = std::size_t{1} << 24;

// The cost of a state no code sequence reaches. Costs are totals from the first sample, never
// renormalised: a reached state's cost stays below kUnreached for every length up to
// kLongestSearch, and kUnreached plus one more error still fits, so a sum never overflows and
// clamping it to kUnreached keeps every unreached state unreached.
inline constexpr Cost kUnreached = std::numeric_limits<Cost>::max() - kLargestError;
static_assert(Cost{kLongestSearch} <= kUnreached / kLargestError);

// The squared error of a decoded sample against the level aimed at.
constexpr Cost SquaredError(std::uint8_t decoded, FineLevel target) {
  const Cost error = Cost{FineLevelOf(decoded).value} - Cost{target.value};
  return error * error;
}

}  // namespace velbrin
