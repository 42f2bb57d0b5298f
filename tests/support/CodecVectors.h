#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "codec/RatioMode.h"

// Worked examples of both codecs, computed by hand from the coding rules: what the encoder must
// choose for an input and what a player must reproduce from the packed bytes. The codec's tests
// and the firmware decoder's tests both check against them.
namespace velbrin::testing {

struct CodecVector {
  using Bytes = std::vector<std::uint8_t>;

  std::string name;
  RatioMode ratio;
  Bytes input;
  std::uint8_t debugOption;  // the "bebug" box as the codecs take it: any value but 0 sets it
  std::uint8_t valpredInitial;
  Bytes codes;
  Bytes packed;  // every byte, a last partly filled one included
  Bytes decoded;

  friend void PrintTo(const CodecVector& vector, std::ostream* out) { *out << vector.name; }
};

using Bytes = CodecVector::Bytes;

inline const std::vector<CodecVector> kCodecVectors = {
    {"FourBitRampDebug",
     RatioMode::FourBit,
     {128, 130, 140, 160, 150, 120, 100, 110},
     1,
     0x7e,
     {5, 1, 6, 3, 9, 15, 9, 0},
     {0x51, 0x63, 0x9f, 0x90},
     {128, 131, 140, 158, 152, 122, 101, 107}},
    {"FourBitRampNoDebug",
     RatioMode::FourBit,
     {128, 130, 140, 160, 150, 120, 100, 110},
     0,
     0xfe,
     {15, 15, 12, 0, 8, 9, 9, 0},
     {0xff, 0xc0, 0x89, 0x90},
     {251, 217, 142, 153, 144, 120, 99, 105}},
    {"FourBitConstantDebug",
     RatioMode::FourBit,
     Bytes(6, 128),
     1,
     128,
     Bytes(6, 1),
     {0x11, 0x11, 0x11},
     Bytes(6, 128)},
    // The first difference is exactly -128 and counts as negative.
    {"FourBitConstantNoDebug",
     RatioMode::FourBit,
     Bytes(6, 128),
     0,
     0,
     {15, 15, 13, 0, 8, 8},
     {0xff, 0xd0, 0x88},
     {253, 219, 128, 142, 130, 119}},
    {"FourBitWrapAround",
     RatioMode::FourBit,
     {250, 5, 10, 250},
     0,
     11,
     {15, 8, 1, 13},
     {0xf8, 0x1d},
     {8, 6, 12, 251}},
    {"FourBitOddCount",
     RatioMode::FourBit,
     {128, 130, 140},
     1,
     0x7e,
     {5, 1, 6},
     {0x51, 0x60},
     {128, 131, 140}},
    {"FourBitAnyNonZeroDebugCounts",
     RatioMode::FourBit,
     {128, 130, 140},
     0x80,
     0x7e,
     {5, 1, 6},
     {0x51, 0x60},
     {128, 131, 140}},
    {"FourBitOneSampleStartsAtBase", RatioMode::FourBit, {200}, 1, 128, {7}, {0x70}, {131}},
    {"FourBitEmptyDebug", RatioMode::FourBit, {}, 1, 128, {}, {}, {}},
    {"FourBitEmptyNoDebug", RatioMode::FourBit, {}, 0, 0, {}, {}, {}},

    {"TwoBitRampDebug",
     RatioMode::TwoBit,
     {128, 130, 140, 160, 150, 120, 100, 110},
     1,
     0x98,
     {3, 3, 2, 1, 2, 3, 3, 0},
     {0xf9, 0xbc},
     {151, 145, 141, 153, 145, 126, 89, 111}},
    {"TwoBitRampNoDebug",
     RatioMode::TwoBit,
     {128, 130, 140, 160, 150, 120, 100, 110},
     0,
     0xfe,
     {3, 3, 3, 3, 3, 2, 2, 0},
     {0xff, 0xe8},
     {253, 247, 234, 207, 158, 130, 105, 127}},
    {"TwoBitConstantDebug",
     RatioMode::TwoBit,
     Bytes(6, 128),
     1,
     0x9a,
     {3, 3, 3, 2, 0, 2},
     {0xfe, 0x20},
     {153, 147, 134, 125, 133, 127}},
    {"TwoBitConstantNoDebug",
     RatioMode::TwoBit,
     Bytes(6, 128),
     0,
     0,
     {3, 3, 3, 3, 3, 2},
     {0xff, 0xe0},
     {255, 249, 236, 209, 160, 132}},
    {"TwoBitWrapAround",
     RatioMode::TwoBit,
     {250, 5, 10, 250},
     0,
     11,
     {3, 3, 0, 3},
     {0xf3},
     {10, 4, 8, 252}},
    {"TwoBitCountNotMultipleOfFour",
     RatioMode::TwoBit,
     {128, 130, 140, 160, 150},
     1,
     0x98,
     {3, 3, 2, 1, 2},
     {0xf9, 0x80},
     {151, 145, 141, 153, 145}},
    // Below half the smallest step: code 0 and no move at all.
    {"TwoBitSilenceAtBase",
     RatioMode::TwoBit,
     {154, 154, 154},
     1,
     154,
     {0, 0, 0},
     {0x00},
     {154, 154, 154}},
    {"TwoBitOneSampleStartsAtBase", RatioMode::TwoBit, {200}, 1, 154, {1}, {0x40}, {155}},
    {"TwoBitEmptyDebug", RatioMode::TwoBit, {}, 1, 154, {}, {}, {}},
    {"TwoBitEmptyNoDebug", RatioMode::TwoBit, {}, 0, 0, {}, {}, {}},
};

}  // namespace velbrin::testing
