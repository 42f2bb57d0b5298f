#pragma once

#include <cstdint>

namespace velbrin {

enum class RatioMode : std::int32_t {
  FourBit = 0,  // "8:4": two 4-bit codes per packed byte
  TwoBit = 1,   // "8:2": four 2-bit codes per packed byte
};

inline constexpr bool IsKnownRatio(RatioMode ratio) {
  return ratio == RatioMode::FourBit || ratio == RatioMode::TwoBit;
}

// Codes that share a packed byte: 2 for "8:4", 4 for "8:2".
inline constexpr std::uint32_t CodesPerByte(RatioMode ratio) {
  return ratio == RatioMode::TwoBit ? 4 : 2;
}

// The bytes that hold only whole groups of codes: the exported arrays leave out the codes of a
// last, partly filled byte.
inline constexpr std::uint32_t WholePackedBytes(std::uint32_t count, RatioMode ratio) {
  return count / CodesPerByte(ratio);
}

}  // namespace velbrin
