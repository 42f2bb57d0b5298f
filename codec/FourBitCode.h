#pragma once

#include <array>
#include <cstdint>

#include "codec/AdpcmCode.h"
#include "codec/StepTable.h"

namespace velbrin {

// Step index changes by the three magnitude bits of a four-bit code, the same for both signs.
inline constexpr std::array<std::int8_t, 8> FourBitIndexTable = {
    -1, -1, -1, -1,  // magnitudes 0..3: the step was too coarse; refine it
    +2, +4, +6, +8,  // magnitudes 4..7: the signal outruns the step; raise it
};

// The "8:4" code: a sign bit (8) and magnitude bits weighing the step (4), half (2) and a
// quarter (1) of it.
struct FourBitCode {
  static constexpr unsigned kBits = 4;
  static constexpr std::uint8_t kSignBit = 8;
  static constexpr std::uint8_t kMagnitudeBits = 7;
  static constexpr std::uint8_t kDebugBase = 128;

  // Peels the step, its half and its quarter off the magnitude; each that fits sets its bit.
  static constexpr std::uint8_t Choose(std::uint8_t step, std::uint8_t difference) {
    int magnitude = Magnitude(difference);
    int code = IsNegative(difference) ? kSignBit : 0;
    for (int bit = 4, threshold = step; bit != 0; bit >>= 1, threshold >>= 1) {
      if (magnitude >= threshold) {
        code |= bit;
        magnitude -= threshold;
      }
    }
    return static_cast<std::uint8_t>(code);
  }

  // The increment is an eighth of the step plus the weights of the magnitude bits.
  static constexpr CodeEffect Effect(std::uint8_t stepIndex, std::uint8_t code) {
    const int step = StepTable[stepIndex];
    int increment = step >> 3;
    for (int bit = 4, weight = step; bit != 0; bit >>= 1, weight >>= 1) {
      if ((code & bit) != 0) {
        increment += weight;
      }
    }
    const int magnitudeBits = code & kMagnitudeBits;
    return {SignedMove(increment, (code & kSignBit) != 0),
            MovedStepIndex(stepIndex, FourBitIndexTable[magnitudeBits])};
  }
};

}  // namespace velbrin
