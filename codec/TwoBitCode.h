#pragma once

#include <array>
#include <cstdint>

#include "codec/AdpcmCode.h"
#include "codec/StepTable.h"

namespace velbrin {

// Step index changes by the magnitude bit of a two-bit code, the same for both signs.
inline constexpr std::array<std::int8_t, 2> TwoBitIndexTable = {
    -1,  // below half the step: refine it
    +4,  // half the step or more: the signal outruns the step; raise it
};

// The "8:2" code: a sign bit (2) and one magnitude bit (1) weighing half the step.
struct TwoBitCode {
  static constexpr unsigned kBits = 2;
  static constexpr std::uint8_t kSignBit = 2;
  static constexpr std::uint8_t kMagnitudeBit = 1;
  static constexpr std::uint8_t kDebugBase = 154;

  static constexpr std::uint8_t Choose(std::uint8_t step, std::uint8_t difference) {
    const std::uint8_t sign = IsNegative(difference) ? kSignBit : 0;
    const std::uint8_t magnitude = Magnitude(difference) >= (step >> 1) ? kMagnitudeBit : 0;
    return sign | magnitude;
  }

  // The increment is a quarter of the step, plus half of it with the magnitude bit.
  static constexpr CodeEffect Effect(std::uint8_t stepIndex, std::uint8_t code) {
    const int step = StepTable[stepIndex];
    const int magnitudeBit = code & kMagnitudeBit;
    const int increment = (step >> 2) + (magnitudeBit != 0 ? step >> 1 : 0);
    return {SignedMove(increment, (code & kSignBit) != 0),
            MovedStepIndex(stepIndex, TwoBitIndexTable[magnitudeBit])};
  }
};

}  // namespace velbrin
