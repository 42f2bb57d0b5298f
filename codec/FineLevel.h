#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace velbrin {

// A level the optimal search aims at, in 1/32 of an 8-bit step: a recording's sample before its
// rounding to 8 bits, to within 1/64 of a step, well inside the least error any code sequence
// leaves (the dither alone is ±1 step). Integral, so that the search's sums stay exact in 32
// bits; an 8-bit sample is a multiple of the step, so a search aimed at 8-bit samples finds what
// it found in whole steps.
struct FineLevel {
  std::uint32_t value = 0;
  friend constexpr bool operator==(FineLevel, FineLevel) = default;
};

inline constexpr unsigned kFineLevelBits = 5;
inline constexpr std::uint32_t kFineStep = 1U << kFineLevelBits;
inline constexpr std::uint32_t kHighestFineLevel = 255 * kFineStep;

constexpr FineLevel FineLevelOf(std::uint8_t sample) {
  return {sample * kFineStep};
}

// The nearest fine level of an 8-bit level that may lie between the steps (128 + 127.5·x for a
// sample x of full scale ±1). Levels beyond what a decoder can reach are aimed at its nearest end;
// what is not a number at the mid level.
inline FineLevel NearestFineLevel(float level) {
  if (std::isnan(level)) {
    return FineLevelOf(128);
  }
  const double fine = std::clamp(static_cast<double>(level) * kFineStep, 0.0,
                                 static_cast<double>(kHighestFineLevel));
  return {static_cast<std::uint32_t>(std::lround(fine))};
}

}  // namespace velbrin
