#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "codec/AdpcmCode.h"
#include "codec/StepTable.h"

namespace velbrin {

inline constexpr std::size_t kDifferences = 256;

// Entries per step index: the differences, then the same again (see EncoderEntry).
inline constexpr std::size_t kEncoderRowSize = 2 * kDifferences;

// One encoder step, found by its key: step index * kEncoderRowSize + difference.
//
// The loop never tracks the predictor. After a step the predictor stands `remainder` below the
// sample (remainder = difference - move, modulo 256), so the next difference is the remainder
// plus the rise from this sample to the next. The entry keeps the next step index and the
// remainder as one key, and the next step is entry nextKey + rise: one addition per sample.
// Remainder plus rise reaches 510, which the second copy of the differences covers.
struct alignas(4) EncoderEntry {
  std::uint8_t code = 0;
  std::uint16_t nextKey = 0;
  friend constexpr bool operator==(const EncoderEntry&, const EncoderEntry&) = default;
};

using EncoderTable = std::array<EncoderEntry, std::size(StepTable) * kEncoderRowSize>;

// Every encoder step, computed at compile time from the code's own rules.
template <AdpcmCode Code>
constexpr EncoderTable BuildEncoderTable() {
  EncoderTable table{};
  for (std::size_t index = 0; index < std::size(StepTable); ++index) {
    const auto stepIndex = static_cast<std::uint8_t>(index);
    for (std::size_t value = 0; value < kDifferences; ++value) {
      const auto difference = static_cast<std::uint8_t>(value);
      const std::uint8_t code = Code::Choose(StepTable[index], difference);
      const CodeEffect effect = Code::Effect(stepIndex, code);
      const auto remainder = static_cast<std::uint8_t>(difference - effect.move);
      const EncoderEntry entry{
          code, static_cast<std::uint16_t>(effect.nextIndex * kEncoderRowSize + remainder)};
      table[index * kEncoderRowSize + value] = entry;
      table[index * kEncoderRowSize + kDifferences + value] = entry;
    }
  }
  return table;
}

template <AdpcmCode Code>
inline constexpr EncoderTable kEncoderTable = BuildEncoderTable<Code>();

}  // namespace velbrin
