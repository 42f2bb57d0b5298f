#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace velbrin {

// 10·log10 of the input's energy around the mid level 128 over the energy of decoded − input, in
// dB; +infinity when the two are equal (no error at all).
double SignalToNoiseDb(std::span<const std::uint8_t> input, std::span<const std::uint8_t> decoded);

// The same against a recording's levels before their rounding to 8 bits (WavReadResult::levels),
// on the same scale: what the decoded samples keep of the recording itself.
double SignalToNoiseDb(std::span<const float> levels, std::span<const std::uint8_t> decoded);

// A figure in dB with two decimals, "inf" or "-inf", as every front end shows it.
std::string DecibelText(double decibels);

}  // namespace velbrin
