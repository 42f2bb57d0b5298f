// The firmware decoder against worked examples of both codecs: start predictor, codes, packed
// bytes and the samples a player must produce from them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "firmware/velbrin_decoder.h"
#include "tests/support/CodecVectors.h"

namespace {

using velbrin::testing::Bytes;
using velbrin::testing::CodecVector;
using velbrin::testing::kCodecVectors;

velbrin_ratio FirmwareRatio(velbrin::RatioMode ratio) {
  return ratio == velbrin::RatioMode::TwoBit ? VELBRIN_RATIO_8_2 : VELBRIN_RATIO_8_4;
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

class DecoderVectors : public ::testing::TestWithParam<CodecVector> {};

TEST_P(DecoderVectors, CodeByCodeGivesTheDecodedSamples) {
  const CodecVector& vector = GetParam();
  velbrin_state state;
  velbrin_state_init(&state, vector.valpredInitial);
  Bytes decoded;
  for (std::uint8_t code : vector.codes) {
    decoded.push_back(DecodeCode(FirmwareRatio(vector.ratio), state, code));
  }
  EXPECT_EQ(decoded, vector.decoded);
}

TEST_P(DecoderVectors, PackedBytesGiveTheDecodedSamplesThenHold) {
  const CodecVector& vector = GetParam();
  const velbrin_ratio ratio = FirmwareRatio(vector.ratio);
  velbrin_decoder decoder;
  velbrin_decoder_init(&decoder, ratio, vector.packed.data(),
                       static_cast<std::uint16_t>(vector.packed.size()), vector.valpredInitial);
  Bytes decoded;
  for (std::size_t i = 0; i < vector.packed.size() * CodesPerByte(ratio); ++i) {
    EXPECT_FALSE(velbrin_decoder_done(&decoder)) << "at sample " << i;
    decoded.push_back(velbrin_decoder_next(&decoder));
  }
  EXPECT_TRUE(velbrin_decoder_done(&decoder));
  // The padding codes of a last partial byte decode too; only the real samples are known.
  ASSERT_GE(decoded.size(), vector.decoded.size());
  EXPECT_EQ(Bytes(decoded.begin(), decoded.begin() + std::ssize(vector.decoded)), vector.decoded);
  if (decoded.empty()) {
    return;
  }

  const std::uint8_t last = decoded.back();
  EXPECT_EQ(velbrin_decoder_next(&decoder), last);
  EXPECT_EQ(velbrin_decoder_next(&decoder), last);
}

INSTANTIATE_TEST_SUITE_P(WorkedExamples, DecoderVectors, ::testing::ValuesIn(kCodecVectors),
                         CaseName<CodecVector>);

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
  const CodecVector& vector = kCodecVectors.front();
  const velbrin_ratio ratio = FirmwareRatio(vector.ratio);
  velbrin_decoder decoder;
  velbrin_decoder_init(&decoder, ratio, vector.packed.data(), 2, vector.valpredInitial);
  velbrin_decoder_next(&decoder);
  velbrin_decoder_next(&decoder);
  velbrin_decoder_next(&decoder);
  velbrin_decoder_init(&decoder, ratio, vector.packed.data(), 2, vector.valpredInitial);
  EXPECT_EQ(velbrin_decoder_next(&decoder), vector.decoded[0]);
  EXPECT_EQ(velbrin_decoder_next(&decoder), vector.decoded[1]);
}

}  // namespace
