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

// A total of squared errors from the first sample, in (1/32 step)².
using Cost = std::uint64_t;
// A cost as the search keeps it: less the least cost of the sample before (CostRows::base).
using StoredCost = std::uint32_t;

// The least total squared error of the samples so far over every code sequence that leaves the
// decoder at one predictor, for one step index: a row of the search, indexed by predictor. The row
// is kept twice over, so that reading it rotated by any predictor move is one contiguous read.
using CostRow = std::array<StoredCost, 2 * kPredictors>;

// A cost for every decoder state after some samples, a row per step index, each less `base`.
struct alignas(64) CostRows {
  std::array<CostRow, kStepIndices> rows;
  Cost base = 0;
  StoredCost least = 0;  // the least of `rows`, a reached state's: the next sample's shift

  Cost At(std::size_t stepIndex, std::uint8_t predictor) const {
    return base + rows[stepIndex][predictor];
  }
};

inline constexpr StoredCost kLargestError = StoredCost{kHighestFineLevel} * kHighestFineLevel;

// Samples after which every decoder state can be reached from every other with exactly that many
// codes, for both code kinds (a test checks it on the code tables).
inline constexpr std::size_t kMixingSamples = 26;

// The cost kept for a state no code sequence reaches. Each sample's costs are kept less the least
// cost of the sample before. A reached state's cost exceeds the least of kMixingSamples samples
// before by at most kMixingSamples errors, since it can be reached from that cheapest state in
// as many codes, and the least cost never falls; so what is kept of it stays below kUnreached,
// and every state reached stays exact however long the clip.
inline constexpr StoredCost kUnreached = std::numeric_limits<StoredCost>::max();
static_assert(std::uint64_t{kMixingSamples} * kLargestError < kUnreached);

// The cost kept for an unreached state by the search aiming at the two-tap filter's output, which
// adds each error before taking the least: low enough that adding an error never overflows, and
// above every reached state's cost with its error.
inline constexpr StoredCost kFilteredUnreached = kUnreached - kLargestError;
static_assert(std::uint64_t{kMixingSamples + 1} * kLargestError < kFilteredUnreached);

// The longest clip the search takes: the most samples a sound bank's clip holds. Totals in 64
// bits hold the errors of far more.
inline constexpr std::size_t kLongestSearch = std::size_t{1} << 24;
static_assert(Cost{kLongestSearch} * kLargestError < std::numeric_limits<Cost>::max() / 2);

// The squared error of a decoded sample against the level aimed at.
constexpr StoredCost SquaredError(std::uint8_t decoded, FineLevel target) {
  const std::int64_t error = std::int64_t{FineLevelOf(decoded).value} - std::int64_t{target.value};
  return static_cast<StoredCost>(error * error);
}

}  // namespace velbrin
