#pragma once

#include <cstddef>

namespace velbrin {

// avr-gcc sizes objects in 16 bits: it refuses one of more than this many bytes, and one of
// exactly 65536 wraps to nothing without a word.
inline constexpr std::size_t kLargestAvrObject = 32767;

}  // namespace velbrin
