#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "codec/CodingRate.h"

namespace velbrin {

// The sample a tick plays `quarters` (0..3) of the way from one coded sample to the next: linear,
// rounded to nearest, in integers an 8-bit player affords. The firmware's decoder computes the
// same (velbrin_decoder.c's `between`).
constexpr std::uint8_t Between(std::uint8_t before, std::uint8_t after, std::uint32_t quarters) {
  return static_cast<std::uint8_t>((before * (4 - quarters) + after * quarters + 2) >> 2);
}

// What the player's 8000/s ticks play of `coded`, samples at `rate` as the decoder gives them
// (post filter included): tick t stands t·rate/8000 samples into the clip, between the sample
// before and the one after, the last held. Requires played.size() == PlayedCount(coded.size()).
inline void InterpolateToPlayback(CodingRate rate, std::span<const std::uint8_t> coded,
                                  std::span<std::uint8_t> played) {
  const std::size_t step = QuartersPerTick(rate);
  for (std::size_t tick = 0; tick < played.size(); ++tick) {
    const std::size_t position = tick * step;
    const std::size_t before = position / 4;
    const std::size_t after = before + 1 < coded.size() ? before + 1 : before;
    played[tick] = Between(coded[before], coded[after], static_cast<std::uint32_t>(position % 4));
  }
}

inline std::vector<std::uint8_t> Played(CodingRate rate, std::span<const std::uint8_t> coded) {
  std::vector<std::uint8_t> played(PlayedCount(coded.size(), rate));
  InterpolateToPlayback(rate, coded, played);
  return played;
}

}  // namespace velbrin
