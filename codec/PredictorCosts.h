#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>

#include "codec/StepTable.h"

namespace velbrin {

inline constexpr std::size_t kPredictors = 256;
inline constexpr std::size_t kStepIndices = std::size(StepTable);

// The least total squared error of the samples so far over every code sequence that leaves the
// decoder at one predictor, for one step index: a row of the search, indexed by predictor. The row
// is kept twice over, so that reading it rotated by any predictor move is one contiguous read.
using CostRow = std::array<std::uint32_t, 2 * kPredictors>;

// A cost for every decoder state after some samples, a row per step index.
struct alignas(64) CostRows {
  std::array<CostRow, kStepIndices> rows;

  std::uint32_t Cost(std::size_t stepIndex, std::uint8_t predictor) const {
    return rows[stepIndex][predictor];
  }
};

inline constexpr std::uint32_t kLargestError = 255 * 255;
inline constexpr std::size_t kLongestSearch = 65536;

// The cost of a state no code sequence reaches. Costs are totals from the first sample, never
// renormalised: a reached state's cost stays below kUnreached for every length up to
// kLongestSearch, and kUnreached plus one more error still fits in 32 bits, so a sum never wraps
// and clamping it to kUnreached keeps every unreached state unreached.
inline constexpr std::uint32_t kUnreached =
    std::numeric_limits<std::uint32_t>::max() - kLargestError;
static_assert(std::uint64_t{kLongestSearch} * kLargestError < kUnreached);

// The squared error of a decoded sample.
constexpr std::uint32_t SquaredError(std::uint8_t decoded, std::uint8_t sample) {
  const int error = decoded - sample;
  return static_cast<std::uint32_t>(error * error);
}

}  // namespace velbrin
