// libsoxr lowering a clip's rate: what stays in the band stays where it was, at its level.
#include "import/LowerLevelsRate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace velbrin {
namespace {

std::vector<float> Tone(double hertz, double rate, std::size_t count, double amplitude) {
  std::vector<float> levels(count);
  for (std::size_t i = 0; i < count; ++i) {
    levels[i] = static_cast<float>(
        128 + amplitude * std::sin(2 * std::numbers::pi * hertz * static_cast<double>(i) / rate));
  }
  return levels;
}

TEST(LowerLevelsRate, KeepsATonesPhaseAndLevelAndRemovesWhatTheRateCannotHold) {
  struct Case {
    std::uint32_t rate;
    double hertz;
    double kept;  // of the tone's amplitude, at least (at most for a removed one)
  };
  const Case cases[] = {{4000, 500, 0.99}, {6000, 1500, 0.99}, {4000, 3000, 0.01}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.hertz << " Hz at " << c.rate);
    constexpr std::size_t kCount = 8000;
    const std::vector<float> lowered = LowerLevelsRate(Tone(c.hertz, 8000, kCount, 100), c.rate);
    ASSERT_NEAR(static_cast<double>(lowered.size()), kCount * c.rate / 8000.0, 1);
    // Away from the edges, sample for sample against the same tone at the lower rate.
    const std::vector<float> expected = Tone(c.hertz, c.rate, lowered.size(), 100 * c.kept);
    for (std::size_t i = lowered.size() / 4; i < lowered.size() * 3 / 4; ++i) {
      if (c.kept > 0.5) {
        EXPECT_NEAR(lowered[i], expected[i], 2.0) << i;
      } else {
        EXPECT_NEAR(lowered[i], 128, 1.0) << i;
      }
    }
  }
}

TEST(LowerLevelsRate, SilenceStaysAtTheMidLevel) {
  const std::vector<float> lowered = LowerLevelsRate(std::vector<float>(1000, 128), 4000);
  ASSERT_EQ(lowered.size(), 500u);
  for (float level : lowered) {
    EXPECT_NEAR(level, 128, 1e-3);
  }
}

}  // namespace
}  // namespace velbrin
