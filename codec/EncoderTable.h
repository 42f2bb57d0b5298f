#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "codec/AdpcmCode.h"
#include "codec/StepTable.h"

namespace velbrin {

// Entries per step index: the 256 differences, then the same again (see EncoderEntry).
inline constexpr std::size_t kEncoderRowSize = 512;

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
  for (std::size_t key = 0; key < table.size(); ++key) {
    const auto index = static_cast<std::uint8_t>(key / kEncoderRowSize);
    const auto difference = static_cast<std::uint8_t>(key % kEncoderRowSize);
    const std::uint8_t code = Code::Choose(StepTable[index], difference);
    const CodeEffect effect = Code::Effect(index, code);
    const auto remainder = static_cast<std::uint8_t>(difference - effect.move);
    table[key] = {code, static_cast<std::uint16_t>(effect.nextIndex * kEncoderRowSize + remainder)};
  }
  return table;
}

template <AdpcmCode Code>
inline constexpr EncoderTable kEncoderTable = BuildEncoderTable<Code>();

}  // namespace velbrin
