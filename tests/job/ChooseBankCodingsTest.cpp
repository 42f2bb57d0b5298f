#include "job/ChooseBankCodings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace velbrin {
namespace {

using Ways = std::vector<CodingCost>;

struct Best {
  std::uint64_t error = UINT64_MAX;
  bool found = false;
};

// Every combination of ways, for a check small enough to try them all.
Best Exhaustive(const std::vector<Ways>& clips, std::uint64_t budget, std::size_t clip = 0,
                std::uint64_t bytes = 0, std::uint64_t error = 0) {
  if (clip == clips.size()) {
    return bytes <= budget ? Best{error, true} : Best{};
  }
  Best best;
  for (const CodingCost& way : clips[clip]) {
    const Best with = Exhaustive(clips, budget, clip + 1, bytes + way.bytes, error + way.error);
    if (with.found && with.error < best.error) {
      best = with;
    }
  }
  return best;
}

TEST(ChooseBankCodings, FindsTheLeastErrorWithinTheBudgetOfEveryCombination) {
  std::minstd_rand random(37);
  for (int round = 0; round < 300; ++round) {
    std::vector<Ways> clips(1 + random() % 4);
    for (Ways& ways : clips) {
      ways.resize(1 + random() % 6);
      for (CodingCost& way : ways) {
        way = {10 + random() % 40, random() % 1000};
      }
    }
    const std::uint64_t budget = random() % 200;
    const Best best = Exhaustive(clips, budget);
    const auto chosen = ChooseBankCodings(clips, budget);
    ASSERT_EQ(chosen.has_value(), best.found) << "round " << round;
    if (!chosen) {
      continue;
    }
    std::uint64_t bytes = 0;
    std::uint64_t error = 0;
    for (std::size_t k = 0; k < clips.size(); ++k) {
      bytes += clips[k][(*chosen)[k]].bytes;
      error += clips[k][(*chosen)[k]].error;
    }
    EXPECT_LE(bytes, budget) << "round " << round;
    EXPECT_EQ(error, best.error) << "round " << round;
  }
}

TEST(ChooseBankCodings, ATieKeepsTheEarlierWay) {
  const std::vector<Ways> clips{{{100, 5}, {50, 5}, {100, 9}}, {{30, 1}}};
  EXPECT_EQ(ChooseBankCodings(clips, 1000), (std::vector<std::size_t>{0, 0}));
  EXPECT_EQ(ChooseBankCodings(clips, 80), (std::vector<std::size_t>{1, 0}));
  EXPECT_EQ(ChooseBankCodings(clips, 79), std::nullopt);
  EXPECT_EQ(SmallestBankBytes(clips), 80u);
}

}  // namespace
}  // namespace velbrin
