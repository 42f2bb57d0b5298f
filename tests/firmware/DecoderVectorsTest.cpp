// The firmware decoder against worked examples of both codecs: start predictor, codes, packed
// bytes and the samples a player must produce from them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "firmware/velbrin_decoder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Vector {
  std::string name;
  velbrin_ratio ratio;
  std::uint8_t valpred;
  Bytes codes;
  Bytes packed;  // every byte, a last partly filled one included
  Bytes decoded;
};

void PrintTo(const Vector& vector, std::ostream* out) {
  *out << vector.name;
}

const std::vector<Vector>& Vectors() {
  static const std::vector<Vector> vectors{
      {"FourBitRising",
       VELBRIN_RATIO_8_4,
       0x7e,
       {5, 1, 6, 3, 9, 15, 9, 0},
       {0x51, 0x63, 0x9f, 0x90},
       {128, 131, 140, 158, 152, 122, 101, 107}},
      {"FourBitFarStart",
       VELBRIN_RATIO_8_4,
       0xfe,
       {15, 15, 12, 0, 8, 9, 9, 0},
       {0xff, 0xc0, 0x89, 0x90},
       {251, 217, 142, 153, 144, 120, 99, 105}},
      {"FourBitSteady",
       VELBRIN_RATIO_8_4,
       128,
       {1, 1, 1, 1, 1, 1},
       {0x11, 0x11, 0x11},
       {128, 128, 128, 128, 128, 128}},
      {"FourBitHalfCircleAway",
       VELBRIN_RATIO_8_4,
       0,
       {15, 15, 13, 0, 8, 8},
       {0xff, 0xd0, 0x88},
       {253, 219, 128, 142, 130, 119}},
      {"FourBitWrapsThroughZero",
       VELBRIN_RATIO_8_4,
       11,
       {15, 8, 1, 13},
       {0xf8, 0x1d},
       {8, 6, 12, 251}},
      {"FourBitOddCount", VELBRIN_RATIO_8_4, 0x7e, {5, 1, 6}, {0x51, 0x60}, {128, 131, 140}},
      {"TwoBitRising",
       VELBRIN_RATIO_8_2,
       0x98,
       {3, 3, 2, 1, 2, 3, 3, 0},
       {0xf9, 0xbc},
       {151, 145, 141, 153, 145, 126, 89, 111}},
      {"TwoBitFarStart",
       VELBRIN_RATIO_8_2,
       0xfe,
       {3, 3, 3, 3, 3, 2, 2, 0},
       {0xff, 0xe8},
       {253, 247, 234, 207, 158, 130, 105, 127}},
      {"TwoBitSteady",
       VELBRIN_RATIO_8_2,
       0x9a,
       {3, 3, 3, 2, 0, 2},
       {0xfe, 0x20},
       {153, 147, 134, 125, 133, 127}},
      {"TwoBitHalfCircleAway",
       VELBRIN_RATIO_8_2,
       0,
       {3, 3, 3, 3, 3, 2},
       {0xff, 0xe0},
       {255, 249, 236, 209, 160, 132}},
      {"TwoBitWrapsThroughZero", VELBRIN_RATIO_8_2, 11, {3, 3, 0, 3}, {0xf3}, {10, 4, 8, 252}},
      {"TwoBitPartialByte",
       VELBRIN_RATIO_8_2,
       0x98,
       {3, 3, 2, 1, 2},
       {0xf9, 0x80},
       {151, 145, 141, 153, 145}},
  };
  return vectors;
}

template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& param) {
  return param.param.name;
}

std::uint8_t DecodeCode(velbrin_ratio ratio, velbrin_state& state, std::uint8_t code) {
  return ratio == VELBRIN_RATIO_8_2 ? velbrin_decode_two_bit(&state, code)
                                    : velbrin_decode_four_bit(&state, code);
}

std::size_t CodesPerByte(velbrin_ratio ratio) {
  return ratio == VELBRIN_RATIO_8_2 ? 4 : 2;
}

class DecoderVectors : public ::testing::TestWithParam<Vector> {};

TEST_P(DecoderVectors, CodeByCodeGivesTheDecodedSamples) {
  const Vector& vector = GetParam();
  velbrin_state state;
  velbrin_state_init(&state, vector.valpred);
  Bytes decoded;
  for (std::uint8_t code : vector.codes) {
    decoded.push_back(DecodeCode(vector.ratio, state, code));
  }
  EXPECT_EQ(decoded, vector.decoded);
}

TEST_P(DecoderVectors, PackedBytesGiveTheDecodedSamplesThenHold) {
  const Vector& vector = GetParam();
  velbrin_decoder decoder;
  velbrin_decoder_init(&decoder, vector.ratio, vector.packed.data(),
                       static_cast<std::uint16_t>(vector.packed.size()), vector.valpred);
  Bytes decoded;
  for (std::size_t i = 0; i < vector.packed.size() * CodesPerByte(vector.ratio); ++i) {
    EXPECT_FALSE(velbrin_decoder_done(&decoder)) << "at sample " << i;
    decoded.push_back(velbrin_decoder_next(&decoder));
  }
  EXPECT_TRUE(velbrin_decoder_done(&decoder));
  // The padding codes of a last partial byte decode too; only the real samples are known.
  ASSERT_GE(decoded.size(), vector.decoded.size());
  EXPECT_EQ(Bytes(decoded.begin(), decoded.begin() + std::ssize(vector.decoded)), vector.decoded);

  const std::uint8_t last = decoded.back();
  EXPECT_EQ(velbrin_decoder_next(&decoder), last);
  EXPECT_EQ(velbrin_decoder_next(&decoder), last);
}

INSTANTIATE_TEST_SUITE_P(WorkedExamples, DecoderVectors, ::testing::ValuesIn(Vectors()),
                         CaseName<Vector>);

// The step index saturates at both ends of the table: the largest step then moves the predictor
// by its full 236 (4-bit) or 94 (2-bit), the smallest leaves a zero-magnitude code at rest.
struct SaturationCase {
  std::string name;
  velbrin_ratio ratio;
  std::uint8_t code;
  std::uint8_t stepIndex;  // after many of these codes
  int move;                // how far one more code then moves the predictor
};

void PrintTo(const SaturationCase& saturation, std::ostream* out) {
  *out << saturation.name;
}

class StepIndexSaturation : public ::testing::TestWithParam<SaturationCase> {};

TEST_P(StepIndexSaturation, StaysInsideTheTable) {
  const SaturationCase& saturation = GetParam();
  velbrin_state state;
  velbrin_state_init(&state, 100);
  for (int i = 0; i < 40; ++i) {
    DecodeCode(saturation.ratio, state, saturation.code);
  }
  EXPECT_EQ(state.step_index, saturation.stepIndex);
  const std::uint8_t before = state.valpred;
  const std::uint8_t after = DecodeCode(saturation.ratio, state, saturation.code);
  EXPECT_EQ(after, static_cast<std::uint8_t>(before + saturation.move));
  EXPECT_EQ(state.step_index, saturation.stepIndex);
}

INSTANTIATE_TEST_SUITE_P(
    BothEnds, StepIndexSaturation,
    ::testing::Values(SaturationCase{"FourBitLargestUp", VELBRIN_RATIO_8_4, 7, 21, 236},
                      SaturationCase{"FourBitLargestDown", VELBRIN_RATIO_8_4, 15, 21, -236},
                      SaturationCase{"FourBitSmallestRest", VELBRIN_RATIO_8_4, 0, 0, 0},
                      SaturationCase{"FourBitSmallestDown", VELBRIN_RATIO_8_4, 11, 0, -1},
                      SaturationCase{"TwoBitLargestUp", VELBRIN_RATIO_8_2, 1, 21, 94},
                      SaturationCase{"TwoBitLargestDown", VELBRIN_RATIO_8_2, 3, 21, -94},
                      SaturationCase{"TwoBitSmallestRest", VELBRIN_RATIO_8_2, 0, 0, 0}),
    CaseName<SaturationCase>);

TEST(Decoder, EmptyArrayIsDoneAndHoldsTheStartPredictor) {
  velbrin_decoder decoder;
  velbrin_decoder_init(&decoder, VELBRIN_RATIO_8_4, nullptr, 0, 0x9a);
  EXPECT_TRUE(velbrin_decoder_done(&decoder));
  EXPECT_EQ(velbrin_decoder_next(&decoder), 0x9a);
}

TEST(Decoder, ReinitialisingStartsAfresh) {
  const Vector& vector = Vectors().front();
  velbrin_decoder decoder;
  velbrin_decoder_init(&decoder, vector.ratio, vector.packed.data(), 2, vector.valpred);
  velbrin_decoder_next(&decoder);
  velbrin_decoder_next(&decoder);
  velbrin_decoder_next(&decoder);
  velbrin_decoder_init(&decoder, vector.ratio, vector.packed.data(), 2, vector.valpred);
  EXPECT_EQ(velbrin_decoder_next(&decoder), vector.decoded[0]);
  EXPECT_EQ(velbrin_decoder_next(&decoder), vector.decoded[1]);
}

}  // namespace
