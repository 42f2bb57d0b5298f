#include "codec/PostFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <numbers>
#include <span>
#include <vector>

#include "codec/CodeClip.h"
#include "codec/CodedClip.h"
#include "codec/DecodeFourBit.h"
#include "codec/DecodeTwoBit.h"
#include "codec/FineLevel.h"

namespace velbrin {
namespace {

using Samples = std::vector<std::uint8_t>;

// A low, smooth tone: what the filter helps, since the coding noise is spread over the whole band.
Samples LowTone(std::size_t count) {
  Samples samples(count);
  for (std::size_t i = 0; i < count; ++i) {
    const double phase = 2 * std::numbers::pi * 220.0 * static_cast<double>(i) / 8000.0;
    samples[i] = static_cast<std::uint8_t>(std::lround(128 + 90 * std::sin(phase)));
  }
  return samples;
}

// Full scale at half the sample rate: the filter's mean of two neighbours flattens it.
Samples TopTone(std::size_t count) {
  Samples samples(count);
  for (std::size_t i = 0; i < count; ++i) {
    samples[i] = i % 2 == 0 ? 20 : 235;
  }
  return samples;
}

std::uint64_t ErrorAgainst(std::span<const std::uint8_t> played, std::span<const std::uint8_t> x) {
  std::uint64_t total = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const std::int64_t error = std::int64_t{played[i]} - x[i];
    total += static_cast<std::uint64_t>(error * error);
  }
  return total;
}

// What the ordinary decoder makes of the clip's packed bytes, with no filter.
Samples PlainDecode(const CodedClip& clip) {
  Samples decoded(clip.count);
  if (clip.ratio == RatioMode::TwoBit) {
    DecodeTwoBit(std::span(clip.packed), clip.valpredInitial, decoded);
  } else {
    DecodeFourBit(std::span(clip.packed), clip.valpredInitial, decoded);
  }
  return decoded;
}

TEST(PostFilter, AveragesWithTheSampleBeforeAndTheStartPredictorFirst) {
  // Rounding up, across the predictor's wrap, and at both ends of the byte.
  Samples samples{10, 11, 250, 3, 255, 255, 0, 0};
  ApplyPostFilter(PostFilter::TwoTap, 7, samples);
  EXPECT_EQ(samples, (Samples{9, 11, 131, 127, 129, 255, 128, 0}));
  Samples untouched{1, 2, 3};
  ApplyPostFilter(PostFilter::Off, 200, untouched);
  EXPECT_EQ(untouched, (Samples{1, 2, 3}));
}

struct ChoiceCase {
  const char* name;
  RatioMode ratio;
  Encoder encoder;
  // The standard encoder's codes do not aim at the filter, whose half-sample delay then costs
  // more than its smoothing gains.
  PostFilter onLowTone;
};

class PostFilterChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

// On: the same packed bytes a decoder turns into what the filter makes of its samples; the
// optimal encoder's codes aim at that output, the standard encoder's are today's.
TEST_P(PostFilterChoiceTest, OnPlaysTheFilteredDecodeOfThePackedBytes) {
  const Samples samples = LowTone(3001);
  auto clip = std::make_unique<CodedClip>();
  CodeClip(samples, {GetParam().ratio, true, GetParam().encoder, PostFilterChoice::On}, *clip);
  EXPECT_EQ(clip->filter, PostFilter::TwoTap);
  Samples expected = PlainDecode(*clip);
  ApplyPostFilter(PostFilter::TwoTap, clip->valpredInitial, expected);
  EXPECT_TRUE(std::ranges::equal(clip->Decoded(), expected));
}

// Auto keeps the filter where it brings what plays closer, and never plays farther from the
// recording than the clip without it: a low tone optimally coded takes it, a tone at half the rate
// does not, and then the clip is exactly what it is with the filter off.
TEST_P(PostFilterChoiceTest, AutoKeepsTheFilterOnlyWhereItComesCloser) {
  auto off = std::make_unique<CodedClip>();
  auto chosen = std::make_unique<CodedClip>();
  struct Signal {
    Samples samples;
    PostFilter expected;
  };
  const Signal signals[] = {{LowTone(4000), GetParam().onLowTone},
                            {TopTone(4000), PostFilter::Off}};
  for (const Signal& signal : signals) {
    SCOPED_TRACE(::testing::Message() << "expecting filter " << static_cast<int>(signal.expected));
    CodeClip(signal.samples, {GetParam().ratio, true, GetParam().encoder}, *off);
    CodeClip(signal.samples, {GetParam().ratio, true, GetParam().encoder, PostFilterChoice::Auto},
             *chosen);
    EXPECT_EQ(chosen->filter, signal.expected);
    const std::uint64_t chosenError = ErrorAgainst(chosen->Decoded(), signal.samples);
    const std::uint64_t offError = ErrorAgainst(off->Decoded(), signal.samples);
    if (signal.expected == PostFilter::Off) {
      EXPECT_TRUE(std::ranges::equal(chosen->WholePacked(), off->WholePacked()));
      EXPECT_TRUE(std::ranges::equal(chosen->Decoded(), off->Decoded()));
    } else {
      EXPECT_LT(chosenError, offError);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryCoder, PostFilterChoiceTest,
    ::testing::Values(
        ChoiceCase{"FourBitStandard", RatioMode::FourBit, Encoder::Standard, PostFilter::Off},
        ChoiceCase{"FourBitOptimal", RatioMode::FourBit, Encoder::Optimal, PostFilter::TwoTap},
        ChoiceCase{"TwoBitStandard", RatioMode::TwoBit, Encoder::Standard, PostFilter::Off},
        ChoiceCase{"TwoBitOptimal", RatioMode::TwoBit, Encoder::Optimal, PostFilter::TwoTap}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace velbrin
