#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <random>
#include <span>
#include <vector>

#include "codec/DecodeFourBit.h"
#include "codec/SampleBuffer.h"
#include "tests/codec/CodecUnderTest.h"

namespace velbrin::testing {
namespace {

// Lengths around every packing boundary, and the largest runs.
constexpr std::uint32_t kLengths[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 255, 1000, 4097, 65535, 65536};

// A random walk with occasional jumps: it drives the step index both ways, up to its top.
void FillSignal(SampleBuffer& buffer, std::uint32_t count, std::mt19937& random) {
  int level = static_cast<int>(random() % 256);
  for (std::uint32_t i = 0; i < count; ++i) {
    const unsigned roll = random() % 64;
    if (roll == 0) {
      level = static_cast<int>(random() % 256);
    } else {
      level = std::clamp(level + static_cast<int>(roll % 9) - 4, 0, 255);
    }
    buffer[i] = static_cast<std::uint8_t>(level);
  }
}

class CodecAgreementTest : public ::testing::TestWithParam<CodecUnderTest> {
 protected:
  struct Run {
    std::uint32_t count;
    bool debug;
  };

  // Codes a fresh signal of each length with the codec under test, then hands the run over.
  template <class Check>
  void ForEachRun(Check check) {
    std::mt19937 random(2024);
    for (const std::uint32_t count : kLengths) {
      for (const bool debug : {true, false}) {
        SCOPED_TRACE(::testing::Message() << "count " << count << ", debug " << debug);
        FillSignal(*input_, count, random);
        GetParam().code(std::span(*input_).first(count), debug, *clip_);
        check(Run{count, debug});
      }
    }
  }

  std::unique_ptr<SampleBuffer> input_ = std::make_unique<SampleBuffer>();
  std::unique_ptr<CodedClip> clip_ = std::make_unique<CodedClip>();
};

TEST_P(CodecAgreementTest, MatchesThePlainTranscription) {
  auto expected = std::make_unique<plain::Outputs>();
  ForEachRun([&](Run run) {
    GetParam().plain(*input_, run.count, run.debug, *expected);
    const std::uint32_t packedSize = GetParam().PackedSize(run.count);
    EXPECT_EQ(clip_->valpredInitial, expected->valpredInitial);
    EXPECT_TRUE(std::equal(expected->codes.begin(), expected->codes.begin() + run.count,
                           clip_->codes.begin()));
    EXPECT_TRUE(std::equal(expected->packed.begin(), expected->packed.begin() + packedSize,
                           clip_->packed.begin()));
    EXPECT_TRUE(std::equal(expected->decoded.begin(), expected->decoded.begin() + run.count,
                           clip_->decoded.begin()));
  });
}

TEST_P(CodecAgreementTest, DecoderFromStartPredictorReproducesDecodedSamples) {
  std::vector<std::uint8_t> redecoded;
  ForEachRun([&](Run run) {
    redecoded.assign(run.count, 0);
    GetParam().decode(std::span(clip_->packed).first(GetParam().PackedSize(run.count)),
                      clip_->valpredInitial, redecoded);
    EXPECT_TRUE(std::equal(redecoded.begin(), redecoded.end(), clip_->decoded.begin()));
  });
}

INSTANTIATE_TEST_SUITE_P(BothCodecs, CodecAgreementTest, ::testing::Values(kFourBit, kTwoBit),
                         [](const auto& test) { return test.param.name; });

// A long run of one code pins the step index at an end of the table; from then on every
// sample moves the predictor by the same amount.
struct HeldIndexCase {
  const char* name;
  const CodecUnderTest* codec;
  std::uint8_t packedByte;  // the same code in every slot
  std::uint8_t steadyMove;  // modulo 256

  friend void PrintTo(const HeldIndexCase& held, std::ostream* out) { *out << held.name; }
};

const HeldIndexCase kHeldIndexCases[] = {
    // Magnitudes 0..3 lower the index, already at 0: step 2 throughout.
    {"FourBitSmallUp", &kFourBit, 0x33, 1},
    {"FourBitSmallDown", &kFourBit, 0xbb, 255},
    {"FourBitZero", &kFourBit, 0x00, 0},
    // Magnitude 7 raises it to 21: step 127, increment 15 + 127 + 63 + 31.
    {"FourBitLargestUp", &kFourBit, 0x77, 236},
    {"FourBitLargestDown", &kFourBit, 0xff, 20},
    {"TwoBitSmallUp", &kTwoBit, 0x00, 0},
    {"TwoBitSmallDown", &kTwoBit, 0xaa, 0},
    // Step 127: a quarter, 31, plus a half, 63.
    {"TwoBitLargestUp", &kTwoBit, 0x55, 94},
    {"TwoBitLargestDown", &kTwoBit, 0xff, 162},
};

class HeldStepIndexTest : public ::testing::TestWithParam<HeldIndexCase> {};

TEST_P(HeldStepIndexTest, StaysAtTheEndOfTheTable) {
  const HeldIndexCase& held = GetParam();
  const std::vector<std::uint8_t> packed(64, held.packedByte);
  std::vector<std::uint8_t> decoded(packed.size() * held.codec->codesPerByte);
  held.codec->decode(packed, 128, decoded);
  // The index climbs by at most 8 a code, so the top of the table is reached long before this.
  for (std::size_t i = 16; i < decoded.size(); ++i) {
    ASSERT_EQ(static_cast<std::uint8_t>(decoded[i] - decoded[i - 1]), held.steadyMove)
        << "at sample " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(BothEnds, HeldStepIndexTest, ::testing::ValuesIn(kHeldIndexCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Four-bit codes 4 and 0 in turn (+2 and -1 to the step index) visit the step indices in order:
// the m-th code 4 meets index m and moves the predictor by its step plus an eighth, each code 0
// meets index m + 2 (21 at most) and moves it by an eighth of that step.
TEST(StepWalkTest, DecoderMeetsEveryStepInOrder) {
  constexpr std::uint8_t kSteps[] = {2,  3,  4,  6,  8,  10, 13, 16, 19,  23,  27,
                                     32, 37, 43, 50, 58, 67, 77, 88, 100, 113, 127};
  constexpr std::size_t kRaises = std::size(kSteps) - 1;  // the last code 4 meets index 20
  const std::vector<std::uint8_t> packed(kRaises, 0x40);
  std::vector<std::uint8_t> decoded(2 * kRaises);
  DecodeFourBit(packed, 0, decoded);
  std::uint8_t before = 0;
  for (std::size_t m = 0; m < kRaises; ++m) {
    SCOPED_TRACE(::testing::Message() << "code 4 number " << m);
    EXPECT_EQ(static_cast<std::uint8_t>(decoded[2 * m] - before), kSteps[m] + (kSteps[m] >> 3));
    EXPECT_EQ(static_cast<std::uint8_t>(decoded[2 * m + 1] - decoded[2 * m]),
              kSteps[std::min(m + 2, kRaises)] >> 3);
    before = decoded[2 * m + 1];
  }
}

}  // namespace
}  // namespace velbrin::testing
