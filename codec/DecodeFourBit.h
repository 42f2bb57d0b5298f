#pragma once

#include <cstdint>
#include <span>

namespace velbrin {

// Decodes decoded.size() samples from four-bit codes packed two per byte, the earlier sample in the
// high nibble, as a player does: from `startPredictor` (a run's valpredInitial), step index 0 and
// step 2.
//
// Requires packed.size() >= (decoded.size() + 1) / 2.
void DecodeFourBit(std::span<const std::uint8_t> packed, std::uint8_t startPredictor,
                   std::span<std::uint8_t> decoded);

}  // namespace velbrin
