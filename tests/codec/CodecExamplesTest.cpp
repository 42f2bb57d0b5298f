#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "codec/SampleBuffer.h"
#include "tests/codec/CodecUnderTest.h"

namespace velbrin::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct Example {
  std::string name;
  const CodecUnderTest* codec;
  Bytes input;
  std::uint8_t debugOption;
  std::uint8_t valpredInitial;
  Bytes codes;
  Bytes packed;
  Bytes decoded;

  friend void PrintTo(const Example& example, std::ostream* out) { *out << example.name; }
};

const std::vector<Example> kExamples = {
    {"FourBitRampDebug",
     &kFourBit,
     {128, 130, 140, 160, 150, 120, 100, 110},
     1,
     0x7e,
     {5, 1, 6, 3, 9, 15, 9, 0},
     {0x51, 0x63, 0x9f, 0x90},
     {128, 131, 140, 158, 152, 122, 101, 107}},
    {"FourBitRampNoDebug",
     &kFourBit,
     {128, 130, 140, 160, 150, 120, 100, 110},
     0,
     0xfe,
     {15, 15, 12, 0, 8, 9, 9, 0},
     {0xff, 0xc0, 0x89, 0x90},
     {251, 217, 142, 153, 144, 120, 99, 105}},
    {"FourBitConstantDebug",
     &kFourBit,
     Bytes(6, 128),
     1,
     128,
     Bytes(6, 1),
     {0x11, 0x11, 0x11},
     Bytes(6, 128)},
    // The first difference is exactly -128 and counts as negative.
    {"FourBitConstantNoDebug",
     &kFourBit,
     Bytes(6, 128),
     0,
     0,
     {15, 15, 13, 0, 8, 8},
     {0xff, 0xd0, 0x88},
     {253, 219, 128, 142, 130, 119}},
    {"FourBitWrapAround",
     &kFourBit,
     {250, 5, 10, 250},
     0,
     11,
     {15, 8, 1, 13},
     {0xf8, 0x1d},
     {8, 6, 12, 251}},
    {"FourBitOddCount",
     &kFourBit,
     {128, 130, 140},
     1,
     0x7e,
     {5, 1, 6},
     {0x51, 0x60},
     {128, 131, 140}},
    {"FourBitAnyNonZeroDebugCounts",
     &kFourBit,
     {128, 130, 140},
     0x80,
     0x7e,
     {5, 1, 6},
     {0x51, 0x60},
     {128, 131, 140}},
    {"FourBitOneSampleStartsAtBase", &kFourBit, {200}, 1, 128, {7}, {0x70}, {131}},
    {"FourBitEmptyDebug", &kFourBit, {}, 1, 128, {}, {}, {}},
    {"FourBitEmptyNoDebug", &kFourBit, {}, 0, 0, {}, {}, {}},

    {"TwoBitRampDebug",
     &kTwoBit,
     {128, 130, 140, 160, 150, 120, 100, 110},
     1,
     0x98,
     {3, 3, 2, 1, 2, 3, 3, 0},
     {0xf9, 0xbc},
     {151, 145, 141, 153, 145, 126, 89, 111}},
    {"TwoBitRampNoDebug",
     &kTwoBit,
     {128, 130, 140, 160, 150, 120, 100, 110},
     0,
     0xfe,
     {3, 3, 3, 3, 3, 2, 2, 0},
     {0xff, 0xe8},
     {253, 247, 234, 207, 158, 130, 105, 127}},
    {"TwoBitConstantDebug",
     &kTwoBit,
     Bytes(6, 128),
     1,
     0x9a,
     {3, 3, 3, 2, 0, 2},
     {0xfe, 0x20},
     {153, 147, 134, 125, 133, 127}},
    {"TwoBitConstantNoDebug",
     &kTwoBit,
     Bytes(6, 128),
     0,
     0,
     {3, 3, 3, 3, 3, 2},
     {0xff, 0xe0},
     {255, 249, 236, 209, 160, 132}},
    {"TwoBitWrapAround", &kTwoBit, {250, 5, 10, 250}, 0, 11, {3, 3, 0, 3}, {0xf3}, {10, 4, 8, 252}},
    {"TwoBitCountNotMultipleOfFour",
     &kTwoBit,
     {128, 130, 140, 160, 150},
     1,
     0x98,
     {3, 3, 2, 1, 2},
     {0xf9, 0x80},
     {151, 145, 141, 153, 145}},
    // Below half the smallest step: code 0 and no move at all.
    {"TwoBitSilenceAtBase", &kTwoBit, {154, 154, 154}, 1, 154, {0, 0, 0}, {0x00}, {154, 154, 154}},
    {"TwoBitOneSampleStartsAtBase", &kTwoBit, {200}, 1, 154, {1}, {0x40}, {155}},
    {"TwoBitEmptyDebug", &kTwoBit, {}, 1, 154, {}, {}, {}},
    {"TwoBitEmptyNoDebug", &kTwoBit, {}, 0, 0, {}, {}, {}},
};

// Marks every byte a codec must leave alone, so that a stray write shows.
constexpr std::uint8_t kUntouched = 0xa5;

// `expected` at the front of `actual`, kUntouched everywhere after it.
template <class Buffer>
void ExpectFrontThenUntouched(const Buffer& actual, const Bytes& expected, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_EQ(Bytes(actual.begin(), actual.begin() + static_cast<std::ptrdiff_t>(expected.size())),
            expected);
  const auto rest =
      std::find_if(actual.begin() + static_cast<std::ptrdiff_t>(expected.size()), actual.end(),
                   [](std::uint8_t byte) { return byte != kUntouched; });
  EXPECT_EQ(rest, actual.end()) << "first touched byte past the range at "
                                << (rest - actual.begin());
}

class CodecExampleTest : public ::testing::TestWithParam<Example> {};

TEST_P(CodecExampleTest, WritesExactlyTheNamedBytes) {
  const Example& example = GetParam();
  auto input = std::make_unique<SampleBuffer>();
  auto packed = std::make_unique<SampleBuffer>();
  auto decoded = std::make_unique<SampleBuffer>();
  // Samples past the count differ from every real one: reading them would change the results.
  input->fill(kUntouched);
  std::copy(example.input.begin(), example.input.end(), input->begin());
  packed->fill(kUntouched);
  decoded->fill(kUntouched);
  SharedCodes().fill(kUntouched);
  SharedRun() = {.ratioMode = 7,
                 .sampleCount = 9,
                 .valpredInitial = kUntouched,
                 .debugOption = example.debugOption};

  example.codec->code(*input, *packed, *decoded, static_cast<std::uint32_t>(example.input.size()));

  EXPECT_EQ(SharedRun().valpredInitial, example.valpredInitial);
  ExpectFrontThenUntouched(SharedCodes(), example.codes, "codes");
  ExpectFrontThenUntouched(*packed, example.packed, "packed");
  ExpectFrontThenUntouched(*decoded, example.decoded, "decoded");
  EXPECT_EQ(SharedRun().ratioMode, 7);
  EXPECT_EQ(SharedRun().sampleCount, 9U);
  EXPECT_EQ(SharedRun().debugOption, example.debugOption);
}

TEST_P(CodecExampleTest, DecoderReproducesTheDecodedSamples) {
  const Example& example = GetParam();
  Bytes decoded(example.decoded.size(), kUntouched);
  example.codec->decode(example.packed, example.valpredInitial, decoded);
  EXPECT_EQ(decoded, example.decoded);
}

INSTANTIATE_TEST_SUITE_P(Examples, CodecExampleTest, ::testing::ValuesIn(kExamples),
                         [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace velbrin::testing
