#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "codec/RatioMode.h"

namespace velbrin {

// What a clip costs at either ratio: the bytes its codes take and the total squared error of the
// samples as the bank plays them against the recording, a sample it never plays (one without a
// whole code byte) heard as silence.
struct RatioCosts {
  std::uint64_t fourBitBytes = 0;
  std::uint64_t twoBitBytes = 0;
  std::uint64_t fourBitError = 0;
  std::uint64_t twoBitError = 0;
};

// The ratio of each clip that gives the least total squared error of all clips with their bytes
// together at most `budget`: exact, a knapsack over the bytes the "8:4" clips add. Nothing when
// even every clip at "8:2" takes more than `budget`. Time and memory grow with the number of
// clips times the bytes the budget leaves for "8:4" clips, at most the clips' own "8:4" bytes.
std::optional<std::vector<RatioMode>> ChooseBankRatios(std::span<const RatioCosts> clips,
                                                       std::uint64_t budget);

}  // namespace velbrin
