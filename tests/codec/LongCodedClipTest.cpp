#include "codec/LongCodedClip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <span>
#include <vector>

#include "codec/CodeClip.h"
#include "codec/CodedClip.h"
#include "codec/CodingRate.h"
#include "codec/PlaybackInterpolation.h"
#include "codec/SampleBuffer.h"

namespace velbrin {
namespace {

// A random walk with jumps, so that the step index travels its whole table.
std::vector<std::uint8_t> Walk(std::size_t count) {
  std::mt19937 random(27);
  std::vector<std::uint8_t> samples(count);
  int level = 128;
  for (std::uint8_t& sample : samples) {
    const unsigned roll = random() % 64;
    level = roll == 0 ? static_cast<int>(random() % 256)
                      : (level + static_cast<int>(roll % 9) - 4) & 0xff;
    sample = static_cast<std::uint8_t>(level);
  }
  return samples;
}

void ExpectSameCoding(const LongCodedClip& long_, const CodedClip& fixed, std::size_t count) {
  EXPECT_EQ(long_.valpredInitial, fixed.valpredInitial);
  EXPECT_EQ(long_.filter, fixed.filter);
  const std::span<const std::uint8_t> packed = fixed.WholePacked();
  EXPECT_TRUE(std::ranges::equal(long_.WholePacked().first(packed.size()), packed));
  EXPECT_TRUE(std::ranges::equal(std::span(long_.decoded).first(count), fixed.Decoded()));
}

const CodingChoice kChoices[] = {
    {RatioMode::FourBit, true, Encoder::Standard},
    {RatioMode::TwoBit, true, Encoder::Standard},
    {RatioMode::FourBit, false, Encoder::Optimal},
    {RatioMode::TwoBit, true, Encoder::Optimal},
    {RatioMode::FourBit, true, Encoder::Optimal, PostFilterChoice::Auto},
    {RatioMode::TwoBit, true, Encoder::Standard, PostFilterChoice::On}};

TEST(LongCodedClip, CodesAClipASampleBufferHoldsAsCodeClipDoes) {
  auto fixed = std::make_unique<CodedClip>();
  for (const CodingChoice& choice : kChoices) {
    for (const std::size_t count : {0, 1, 2, 7, 4001, 65536}) {
      SCOPED_TRACE(::testing::Message()
                   << "ratio " << static_cast<int>(choice.ratio) << ", optimal "
                   << (choice.encoder == Encoder::Optimal) << ", filter "
                   << static_cast<int>(choice.filter) << ", count " << count);
      const std::vector<std::uint8_t> samples = Walk(count);
      CodeClip(samples, choice, *fixed);
      const LongCodedClip coded = CodeLongClip(samples, choice);
      ASSERT_EQ(coded.decoded.size(), count);
      ExpectSameCoding(coded, *fixed, count);
      EXPECT_EQ(coded.WholePacked().size(), fixed->WholePacked().size());
    }
  }
}

// At a lower rate the optimal encoder aims a bank's clip at the player's ticks as it aims a
// header's, and comes closer to them than aiming at the samples at that rate does.
TEST(LongCodedClip, AimsAtTheTicksOfALowerRateAsCodeClipDoes) {
  auto fixed = std::make_unique<CodedClip>();
  const std::vector<std::uint8_t> recording = Walk(3001);
  for (const CodingRate rate : {CodingRate::Half, CodingRate::ThreeQuarters}) {
    const std::size_t step = QuartersPerTick(rate);
    std::vector<std::uint8_t> samples((recording.size() * step + 3) / 4);
    for (std::size_t k = 0; k < samples.size(); ++k) {
      samples[k] = recording[std::min(k * 4 / step, recording.size() - 1)];
    }
    for (const RatioMode ratio : {RatioMode::FourBit, RatioMode::TwoBit}) {
      const CodingChoice choice{ratio, true, Encoder::Optimal, PostFilterChoice::Off, rate};
      SCOPED_TRACE(::testing::Message()
                   << "ratio " << static_cast<int>(ratio) << ", rate " << SamplesPerSecond(rate));
      CodeClip(samples, choice, *fixed, {}, {recording, {}});
      const std::vector<std::uint8_t> ticks(fixed->Decoded().begin(), fixed->Decoded().end());
      const LongCodedClip coded = CodeLongClip(samples, choice, {}, {recording, {}});
      EXPECT_EQ(coded.valpredInitial, fixed->valpredInitial);
      EXPECT_TRUE(std::ranges::equal(coded.WholePacked(), fixed->WholePacked()));
      EXPECT_EQ(Played(rate, coded.decoded), ticks);
      CodeClip(samples, choice, *fixed);
      const auto error = [&recording](std::span<const std::uint8_t> played) {
        long total = 0;
        for (std::size_t t = 0; t < recording.size(); ++t) {
          total += (played[t] - recording[t]) * (played[t] - recording[t]);
        }
        return total;
      };
      EXPECT_LT(error(ticks), error(fixed->Decoded()));
    }
  }
}

// At a lower rate the choice per clip weighs both ways on the ticks, where the plain way aims:
// it keeps whichever plays closer to the recording (the plain one on a tie), for a header's clip
// and a bank's alike, so choosing never plays worse than no filter.
TEST(LongCodedClip, ChoosesTheFilterAtALowerRateByWhatItsTicksPlay) {
  auto fixed = std::make_unique<CodedClip>();
  const std::vector<std::uint8_t> walk = Walk(3001);
  std::vector<std::uint8_t> hum(3001);
  for (std::size_t t = 0; t < hum.size(); ++t) {
    hum[t] = static_cast<std::uint8_t>(128 + ((t / 3) % 2 == 0 ? 40 : -40));
  }
  const std::vector<std::uint8_t>* const recordings[] = {&walk, &hum};
  for (const std::vector<std::uint8_t>* recording : recordings) {
    for (const CodingRate rate : {CodingRate::Half, CodingRate::ThreeQuarters}) {
      const std::size_t step = QuartersPerTick(rate);
      std::vector<std::uint8_t> samples((recording->size() * step + 3) / 4);
      for (std::size_t k = 0; k < samples.size(); ++k) {
        samples[k] = (*recording)[std::min(k * 4 / step, recording->size() - 1)];
      }
      const TickRecording ticks{*recording, {}};
      const auto error = [&](std::span<const std::uint8_t> played) {
        long total = 0;
        for (std::size_t t = 0; t < played.size() && t < recording->size(); ++t) {
          total += (played[t] - (*recording)[t]) * (played[t] - (*recording)[t]);
        }
        return total;
      };
      for (const RatioMode ratio : {RatioMode::FourBit, RatioMode::TwoBit}) {
        SCOPED_TRACE(::testing::Message()
                     << "ratio " << static_cast<int>(ratio) << ", rate " << SamplesPerSecond(rate));
        long ways[2];
        for (const PostFilterChoice way : {PostFilterChoice::Off, PostFilterChoice::On}) {
          CodeClip(samples, {ratio, true, Encoder::Optimal, way, rate}, *fixed, {}, ticks);
          ways[way == PostFilterChoice::On] = error(fixed->Decoded());
        }
        const CodingChoice choice{ratio, true, Encoder::Optimal, PostFilterChoice::Auto, rate};
        CodeClip(samples, choice, *fixed, {}, ticks);
        const PostFilter closer = ways[1] < ways[0] ? PostFilter::TwoTap : PostFilter::Off;
        EXPECT_EQ(fixed->filter, closer);
        EXPECT_EQ(error(fixed->Decoded()), std::min(ways[0], ways[1]));
        const LongCodedClip coded = CodeLongClip(samples, choice, {}, ticks);
        EXPECT_EQ(coded.filter, closer);
        EXPECT_TRUE(std::ranges::equal(coded.WholePacked(), fixed->WholePacked()));
      }
    }
  }
}

// The standard encoder carries nothing from one sample to the next but the decoder's state, so a
// long clip starts with the coding of its first 65536 samples and goes on from there.
TEST(LongCodedClip, StandardEncoderCodesPastASampleBufferAsBefore) {
  auto fixed = std::make_unique<CodedClip>();
  constexpr std::size_t kLong = 5 * kSampleBufferSize + 3;
  const std::vector<std::uint8_t> samples = Walk(kLong);
  for (const CodingChoice& choice : std::span(kChoices).first(2)) {
    const LongCodedClip coded = CodeLongClip(samples, choice);
    ASSERT_EQ(coded.decoded.size(), kLong);
    EXPECT_EQ(coded.WholePacked().size(), kLong / CodesPerByte(choice.ratio));
    CodeClip(std::span(samples).first(kSampleBufferSize), choice, *fixed);
    ExpectSameCoding(coded, *fixed, kSampleBufferSize);
  }
}

}  // namespace
}  // namespace velbrin
