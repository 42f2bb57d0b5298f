#pragma once

#include <cstdint>
#include <span>

namespace velbrin {

// Decodes decoded.size() samples from two-bit codes packed four per byte, the earliest in the top
// bits, as a player does: from `startPredictor` (a run's valpredInitial), step index 0 and step 2.
//
// Requires packed.size() >= (decoded.size() + 3) / 4.
void DecodeTwoBit(std::span<const std::uint8_t> packed, std::uint8_t startPredictor,
                  std::span<std::uint8_t> decoded);

}  // namespace velbrin
