#include "job/SignalToNoise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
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

// Lengths around the summing lanes of 64: every sample counts once, in the lanes and the tail.
TEST(SignalToNoiseDb, CountsEverySampleOfLongInputs) {
  for (std::size_t length : {63u, 64u, 65u, 200u, 65536u}) {
    Bytes input(length);
    Bytes decoded(length);
    double signal = 0;
    double noise = 0;
    for (std::size_t i = 0; i < length; ++i) {
      input[i] = static_cast<std::uint8_t>((i * 37) % 256);
      decoded[i] = static_cast<std::uint8_t>(input[i] ^ (i % 7));
      signal += (input[i] - 128.0) * (input[i] - 128.0);
      noise += (decoded[i] - input[i] + 0.0) * (decoded[i] - input[i] + 0.0);
    }
    EXPECT_NEAR(SignalToNoiseDb(input, decoded), 10 * std::log10(signal / noise), 1e-9)
        << length << " samples";
  }
}

}  // namespace
}  // namespace velbrin
