#include "job/ChooseBankRatios.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

namespace velbrin {
namespace {

struct Totals {
  std::uint64_t bytes = 0;
  std::uint64_t error = 0;
};

Totals TotalsOf(const std::vector<RatioCosts>& clips, const std::vector<RatioMode>& ratios) {
  Totals totals;
  for (std::size_t i = 0; i < clips.size(); ++i) {
    const bool four = ratios[i] == RatioMode::FourBit;
    totals.bytes += four ? clips[i].fourBitBytes : clips[i].twoBitBytes;
    totals.error += four ? clips[i].fourBitError : clips[i].twoBitError;
  }
  return totals;
}

// The least error of every assignment of ratios that fits, by trying them all.
std::optional<std::uint64_t> ExhaustiveLeastError(const std::vector<RatioCosts>& clips,
                                                  std::uint64_t budget) {
  std::optional<std::uint64_t> least;
  for (std::uint32_t mask = 0; mask < (1u << clips.size()); ++mask) {
    std::vector<RatioMode> ratios;
    for (std::size_t i = 0; i < clips.size(); ++i) {
      ratios.push_back(mask >> i & 1 ? RatioMode::FourBit : RatioMode::TwoBit);
    }
    const Totals totals = TotalsOf(clips, ratios);
    if (totals.bytes <= budget && (!least || totals.error < *least)) {
      least = totals.error;
    }
  }
  return least;
}

// Clips as real ones are (8:4 twice the bytes of 8:2, usually the smaller error), with odd ones
// mixed in: 8:4 worse than 8:2, equal errors, clips of no bytes.
std::vector<RatioCosts> RandomClips(std::minstd_rand& random, std::size_t count) {
  std::vector<RatioCosts> clips;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint64_t twoBitBytes = random() % 4 == 0 ? random() % 3 : random() % 3000;
    const std::uint64_t twoBitError = random() % 1'000'000;
    std::uint64_t fourBitError = twoBitError / (1 + random() % 8);
    switch (random() % 6) {
      case 0:
        fourBitError = twoBitError + random() % 1000;  // a clip the finer codec does worse on
        break;
      case 1:
        fourBitError = twoBitError;
        break;
      default:
        break;
    }
    clips.push_back({twoBitBytes * 2 + random() % 2, twoBitBytes, fourBitError, twoBitError});
  }
  return clips;
}

TEST(ChooseBankRatios, FindsTheLeastErrorThatTryingEveryCombinationFinds) {
  std::minstd_rand random(14);
  for (int round = 0; round < 300; ++round) {
    const std::size_t count = 1 + round % 12;
    const std::vector<RatioCosts> clips = RandomClips(random, count);
    const std::uint64_t smallest =
        std::accumulate(clips.begin(), clips.end(), std::uint64_t{0},
                        [](std::uint64_t sum, const RatioCosts& c) { return sum + c.twoBitBytes; });
    const std::uint64_t budget = smallest + random() % (smallest + 2);
    const std::optional<std::vector<RatioMode>> ratios = ChooseBankRatios(clips, budget);
    ASSERT_TRUE(ratios) << "round " << round;
    const Totals totals = TotalsOf(clips, *ratios);
    EXPECT_LE(totals.bytes, budget) << "round " << round;
    EXPECT_EQ(totals.error, ExhaustiveLeastError(clips, budget)) << "round " << round;
  }
}

TEST(ChooseBankRatios, TakesEveryFinerClipWhenTheBudgetAllowsAndNoneWhenItIsTight) {
  const std::vector<RatioCosts> clips{{200, 100, 10, 50}, {400, 200, 20, 90}};
  using enum RatioMode;
  EXPECT_EQ(ChooseBankRatios(clips, 600), (std::vector{FourBit, FourBit}));
  EXPECT_EQ(ChooseBankRatios(clips, std::numeric_limits<std::uint64_t>::max()),
            (std::vector{FourBit, FourBit}));
  EXPECT_EQ(ChooseBankRatios(clips, 300), (std::vector{TwoBit, TwoBit}));
  // 100 spare bytes: the first clip's upgrade fits and saves 40; 200 spare: the second's saves 70.
  EXPECT_EQ(ChooseBankRatios(clips, 400), (std::vector{FourBit, TwoBit}));
  EXPECT_EQ(ChooseBankRatios(clips, 500), (std::vector{TwoBit, FourBit}));
}

TEST(ChooseBankRatios, RefusesWhenEvenEveryClipAtTheCoarserRatioDoesNotFit) {
  const std::vector<RatioCosts> clips{{200, 100, 10, 50}, {400, 200, 20, 90}};
  EXPECT_FALSE(ChooseBankRatios(clips, 299));
  EXPECT_TRUE(ChooseBankRatios(clips, 300));
}

}  // namespace
}  // namespace velbrin
