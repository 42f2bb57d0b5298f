#pragma once

#include <cstddef>

namespace velbrin {

// avr-gcc sizes objects in 16 bits: it refuses one of more than this many bytes, and one of
// exactly 65536 wraps to nothing without a word.
inline constexpr std::size_t kLargestAvrObject = 32767;

// AVR reads near program memory (VELBRIN_FLASH) through 16-bit addresses: data past the first
// 64 KB needs far reads, or avr-gcc fails to link it ("too large for field of 2 bytes").
inline constexpr std::size_t kNearProgramMemory = 65536;

// Far reads (pgm_read_byte_far) take 24-bit addresses: nothing past the first 16 MiB.
inline constexpr std::size_t kFarProgramMemory = std::size_t{1} << 24;

}  // namespace velbrin
