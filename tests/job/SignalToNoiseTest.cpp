#include "job/SignalToNoise.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace velbrin {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(SignalToNoiseDb, ComparesTheErrorWithTheSignalAroundMidLevel) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    Bytes input;
    Bytes decoded;
    double db;
  };
  const std::vector<Case> cases{
      {"NoErrorAtAll", {0, 128, 255}, {0, 128, 255}, kInfinity},
      {"NothingToCompare", {}, {}, kInfinity},
      {"SilenceDecodedWithNoise", {128, 128}, {129, 127}, -kInfinity},
      // signal 10² + 10² = 200, noise 1 + 1 = 2: 10·log10(100)
      {"TwentyDecibels", {138, 118}, {139, 117}, 20.0},
      // the error is measured against the input, not against mid level
      {"ErrorIsDecodedMinusInput", {228, 28}, {218, 38}, 20.0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(SignalToNoiseDb(c.input, c.decoded), c.db) << c.name;
  }
}

}  // namespace
}  // namespace velbrin
