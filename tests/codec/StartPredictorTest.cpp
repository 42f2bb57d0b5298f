#include "codec/StartPredictor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace velbrin {
namespace {

struct StartCase {
  std::vector<std::uint8_t> samples;
  std::uint8_t debugOption;
  std::uint8_t expected;
};

TEST(StartPredictorTest, BaseLessTheDistanceOfTheFirstTwoSamples) {
  const StartCase cases[] = {
      {{128, 130}, 1, 152},
      {{130, 128}, 1, 152},   // the distance has no sign
      {{0, 255}, 0, 1},       // the widest distance wraps below 0
      {{255, 0, 9}, 1, 155},  // later samples play no part
      {{77}, 1, 154},         // a missing second sample equals the first
      {{}, 0, 0},
      {{}, 0xff, 154},  // any non-zero debug option picks the base
  };
  for (const StartCase& start : cases) {
    EXPECT_EQ(StartPredictor(start.samples, 154, start.debugOption), start.expected)
        << ::testing::PrintToString(start.samples) << " debug " << int{start.debugOption};
  }
}

}  // namespace
}  // namespace velbrin
