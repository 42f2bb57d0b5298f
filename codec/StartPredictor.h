#pragma once

#include <cstdint>
#include <span>

namespace velbrin {

// The predictor both passes of a run start from: (base - |x1 - x0|) mod 256 over the first two
// samples, the base being `debugBase` when `debugOption` is set (any value but 0) and 0 when it
// is clear. A missing second sample counts as equal to the first, so runs of one sample, and of
// none, start from the base. Reads at most samples[0] and samples[1].
std::uint8_t StartPredictor(std::span<const std::uint8_t> samples, std::uint8_t debugBase,
                            std::uint8_t debugOption);

}  // namespace velbrin
