#pragma once

#include <cstddef>
#include <cstdint>

#include "codec/AdpcmCode.h"

namespace velbrin {

// How codes share packed bytes: the earliest code of a byte in its top bits, unused low bits of a
// last, partly filled byte zero.
template <AdpcmCode Code>
struct CodePacking {
  static constexpr std::size_t kCodesPerByte = 8 / Code::kBits;
  static constexpr unsigned kCodeMask = (1U << Code::kBits) - 1;
  static constexpr unsigned kFirstShift = 8 - Code::kBits;

  // Bytes that `count` codes fill, a partly filled last byte included.
  static constexpr std::size_t PackedSize(std::size_t count) {
    return (count + kCodesPerByte - 1) / kCodesPerByte;
  }

  static constexpr unsigned Shift(std::size_t position) {
    return kFirstShift - Code::kBits * static_cast<unsigned>(position % kCodesPerByte);
  }
};

}  // namespace velbrin
