#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "codec/SampleBuffer.h"

namespace velbrin {

// The rate a clip's codes are made at; the player interpolates a lower one to its 8000/s tick.
// The values are the samples per second.
enum class CodingRate : std::uint16_t {
  Full = 8000,  // a code per tick: the clip plays as it always did
  ThreeQuarters = 6000,
  Half = 4000,
};

inline constexpr std::uint32_t SamplesPerSecond(CodingRate rate) {
  return static_cast<std::uint32_t>(rate);
}

// Quarters of a coded sample the player moves on per tick: 4, 3 or 2, the firmware's enum
// velbrin_rate.
inline constexpr std::uint32_t QuartersPerTick(CodingRate rate) {
  return SamplesPerSecond(rate) * 4 / kPlaybackRate;
}

// The rate of `samplesPerSecond`, when a clip can be coded at it.
inline constexpr std::optional<CodingRate> CodingRateOf(std::uint32_t samplesPerSecond) {
  for (CodingRate rate : {CodingRate::Full, CodingRate::ThreeQuarters, CodingRate::Half}) {
    if (SamplesPerSecond(rate) == samplesPerSecond) {
      return rate;
    }
  }
  return std::nullopt;
}

// The ticks `coded` samples at `rate` play for: every tick until the player moves past the last
// sample, which it holds to the end.
inline constexpr std::size_t PlayedCount(std::size_t coded, CodingRate rate) {
  const std::size_t step = QuartersPerTick(rate);
  return (coded * 4 + step - 1) / step;
}

// The most samples at `rate` whose playing a SampleBuffer holds.
inline constexpr std::size_t LongestCodedAt(CodingRate rate) {
  return kSampleBufferSize * QuartersPerTick(rate) / 4;
}
static_assert(PlayedCount(LongestCodedAt(CodingRate::ThreeQuarters), CodingRate::ThreeQuarters) <=
              kSampleBufferSize);

}  // namespace velbrin
