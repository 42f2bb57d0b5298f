#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "codec/AdpcmCode.h"
#include "codec/CodePacking.h"
#include "codec/StepTable.h"

namespace velbrin {

// What one packed byte does to the decoder at one step index: the predictor after each of its
// codes, as a move from the predictor before the byte, and the step index after its last code.
// Decoding a byte at a time leaves one table look-up per byte on the loop's critical path; the
// entry is padded to a power of two so that it is found by a shift.
template <AdpcmCode Code>
struct alignas(CodePacking<Code>::kCodesPerByte * 2) ByteDecoding {
  std::array<std::uint8_t, CodePacking<Code>::kCodesPerByte> moves{};
  std::uint8_t nextIndex = 0;
  friend constexpr bool operator==(const ByteDecoding&, const ByteDecoding&) = default;
};

inline constexpr std::size_t kByteValues = 256;

template <AdpcmCode Code>
using DecoderTable = std::array<std::array<ByteDecoding<Code>, kByteValues>, std::size(StepTable)>;

// Every byte at every step index, computed at compile time from the code's own rules.
template <AdpcmCode Code>
constexpr DecoderTable<Code> BuildDecoderTable() {
  using Packing = CodePacking<Code>;
  std::array<std::array<CodeEffect, Packing::kCodeMask + 1>, std::size(StepTable)> codeEffects{};
  for (std::size_t index = 0; index < codeEffects.size(); ++index) {
    for (std::size_t code = 0; code < codeEffects[index].size(); ++code) {
      codeEffects[index][code] =
          Code::Effect(static_cast<std::uint8_t>(index), static_cast<std::uint8_t>(code));
    }
  }
  DecoderTable<Code> table{};
  for (std::size_t index = 0; index < table.size(); ++index) {
    for (std::size_t byte = 0; byte < kByteValues; ++byte) {
      ByteDecoding<Code>& decoding = table[index][byte];
      std::size_t stepIndex = index;
      std::uint8_t moved = 0;
      for (std::size_t slot = 0; slot < Packing::kCodesPerByte; ++slot) {
        const CodeEffect& effect =
            codeEffects[stepIndex][byte >> Packing::Shift(slot) & Packing::kCodeMask];
        moved = static_cast<std::uint8_t>(moved + effect.move);
        decoding.moves[slot] = moved;
        stepIndex = effect.nextIndex;
      }
      decoding.nextIndex = static_cast<std::uint8_t>(stepIndex);
    }
  }
  return table;
}

template <AdpcmCode Code>
inline constexpr DecoderTable<Code> kDecoderTable = BuildDecoderTable<Code>();

}  // namespace velbrin
