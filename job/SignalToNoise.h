#pragma once

#include <cstdint>
#include <span>

namespace velbrin {

// 10·log10 of the input's energy around the mid level 128 over the energy of decoded − input, in
// dB; +infinity when the two are equal (no error at all).
double SignalToNoiseDb(std::span<const std::uint8_t> input, std::span<const std::uint8_t> decoded);

}  // namespace velbrin
