#include "job/DitherToEightBit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

namespace velbrin {
namespace {

constexpr std::size_t kCount = 20000;

double MeanLevel(const std::vector<std::uint8_t>& bytes) {
  return std::accumulate(bytes.begin(), bytes.end(), 0.0) / static_cast<double>(bytes.size());
}

TEST(DitherToEightBitTest, ConstantLevelsAverageToTheirTrueValueAndFullScaleDoesNotClip) {
  struct Case {
    float level;
    double mean;  // 128 + 127.5·level
  };
  // Between two steps the dither spreads the bytes so that their mean keeps the fraction;
  // plain rounding would give 128 for the first row.
  constexpr std::array kCases{Case{0.3F / 127.5F, 128.3}, Case{0.5F, 191.75}, Case{-0.25F, 96.125},
                              Case{0.0F, 128.0}};
  for (const Case& row : kCases) {
    std::vector<float> samples(kCount, row.level);
    std::vector<std::uint8_t> out(kCount);
    EXPECT_EQ(DitherToEightBit(samples, out), 0U) << row.level;
    EXPECT_NEAR(MeanLevel(out), row.mean, 0.02) << row.level;
  }
  std::vector<float> fullScale{1.0F, -1.0F, 1.0F, -1.0F};
  std::vector<std::uint8_t> out(fullScale.size());
  EXPECT_EQ(DitherToEightBit(fullScale, out), 0U);
  EXPECT_GE(out[0], 254);
  EXPECT_LE(out[1], 1);
}

TEST(DitherToEightBitTest, CountsSamplesBeyondFullScaleAndClampsThem) {
  std::vector<float> samples{1.5F, -1.5F, 0.0F, 1.01F, std::numeric_limits<float>::quiet_NaN()};
  std::vector<std::uint8_t> out(samples.size());
  EXPECT_EQ(DitherToEightBit(samples, out), 4U);
  EXPECT_EQ(out[0], 255);
  EXPECT_EQ(out[1], 0);
  EXPECT_EQ(out[3], 255);
  EXPECT_EQ(out[4], 128);
}

TEST(DitherToEightBitTest, TheSameInputGivesTheSameBytesEveryTime) {
  std::vector<float> samples(kCount);
  for (std::size_t i = 0; i < kCount; ++i) {
    samples[i] = static_cast<float>(0.4 * std::sin(0.01 * static_cast<double>(i)));
  }
  std::vector<std::uint8_t> first(kCount);
  std::vector<std::uint8_t> second(kCount);
  DitherToEightBit(samples, first);
  DitherToEightBit(samples, second);
  EXPECT_EQ(first, second);
}

TEST(DitherToEightBitTest, EightBitSamplesCopyBackToTheirOwnBytes) {
  std::vector<float> samples(256);
  std::vector<std::uint8_t> expected(256);
  for (int byte = 0; byte < 256; ++byte) {
    samples[byte] = static_cast<float>(byte - 128) / 128.0F;  // as libsndfile decodes 8-bit PCM
    expected[byte] = static_cast<std::uint8_t>(byte);
  }
  std::vector<std::uint8_t> out(256);
  CopyEightBit(samples, out);
  EXPECT_EQ(out, expected);
}

// Silence has no rounding error to spread: it stays 128 instead of becoming noise of ±1 step,
// and the samples around it keep the very bytes they had, since the noise still advances.
TEST(DitherToEightBitTest, DigitalSilenceStaysSilentAndLeavesTheRestAsItWas) {
  std::vector<float> silence(kCount, 0.0F);
  std::vector<std::uint8_t> out(kCount);
  EXPECT_EQ(DitherToEightBit(silence, out), 0U);
  EXPECT_EQ(out, std::vector<std::uint8_t>(kCount, 128));

  std::vector<float> tone(kCount);
  for (std::size_t i = 0; i < kCount; ++i) {
    tone[i] = static_cast<float>(0.4 * std::sin(0.01 * static_cast<double>(i) + 0.5));
  }
  std::vector<float> gapped = tone;
  std::fill(gapped.begin() + 5000, gapped.begin() + 6000, 0.0F);
  std::vector<std::uint8_t> toneBytes(kCount);
  std::vector<std::uint8_t> gappedBytes(kCount);
  DitherToEightBit(tone, toneBytes);
  DitherToEightBit(gapped, gappedBytes);
  for (std::size_t i = 0; i < kCount; ++i) {
    const bool inGap = i >= 5000 && i < 6000;
    ASSERT_EQ(gappedBytes[i], inGap ? 128 : toneBytes[i]) << i;
  }
}

}  // namespace
}  // namespace velbrin
