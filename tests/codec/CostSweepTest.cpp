#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "codec/CostSweep.h"
#include "codec/FourBitCode.h"
#include "codec/PlayedTicks.h"
#include "codec/PostFilter.h"
#include "codec/TwoBitCode.h"

namespace velbrin::testing {
namespace {

// The vector widths this processor runs; the widest is what the search uses, so the narrower
// ones are checked against it here.
std::vector<CostVectors> RunnableWidths() {
  std::vector<CostVectors> widths = {CostVectors::kSse2};
  const CostVectors widest = WidestCostVectors();
  if (widest != CostVectors::kSse2) {
    widths.push_back(CostVectors::kAvx2);
  }
  if (widest == CostVectors::kAvx512) {
    widths.push_back(CostVectors::kAvx512);
  }
  return widths;
}

using Advance = void (*)(const CostRows&, FineLevel, CostRows&, PostFilter, CostVectors);

struct SweepCase {
  const char* name;
  Advance advance;
  PostFilter filter;
};

class CostSweepTest : public ::testing::TestWithParam<SweepCase> {};

// Full-scale noise between the levels and quiet stretches on them, so that the costs cover
// unreached states, wraps and both ends of the step table.
TEST_P(CostSweepTest, EveryVectorWidthGivesTheSameCosts) {
  std::mt19937 random(4);
  std::vector<FineLevel> samples(600);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = i % 200 < 100
                     ? FineLevel{static_cast<std::uint32_t>(random() % (kHighestFineLevel + 1))}
                     : FineLevelOf(static_cast<std::uint8_t>(120 + random() % 8));
  }
  const std::vector<CostVectors> widths = RunnableWidths();
  std::vector<std::unique_ptr<CostRows>> current;
  for (std::size_t w = 0; w < widths.size(); ++w) {
    current.push_back(std::make_unique<CostRows>());
    StartCosts(200, *current.back(), GetParam().filter);
  }
  auto next = std::make_unique<CostRows>();
  for (std::size_t i = 0; i < samples.size(); ++i) {
    for (std::size_t w = 0; w < widths.size(); ++w) {
      GetParam().advance(*current[w], samples[i], *next, GetParam().filter, widths[w]);
      std::swap(current[w], next);
    }
    for (std::size_t w = 1; w < widths.size(); ++w) {
      ASSERT_EQ(current[w]->rows, current[0]->rows) << "after sample " << i;
      ASSERT_EQ(current[w]->base, current[0]->base) << "after sample " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    BothCodes, CostSweepTest,
    ::testing::Values(SweepCase{"FourBit", AdvanceCosts<FourBitCode>, PostFilter::Off},
                      SweepCase{"TwoBit", AdvanceCosts<TwoBitCode>, PostFilter::Off},
                      SweepCase{"FourBitFiltered", AdvanceCosts<FourBitCode>, PostFilter::TwoTap},
                      SweepCase{"TwoBitFiltered", AdvanceCosts<TwoBitCode>, PostFilter::TwoTap}),
    [](const auto& test) { return std::string(test.param.name); });

using AdvanceTicks = void (*)(const CostRows&, const TickAim&, CostRows&, PostFilter, CostVectors);

// The step aiming at a lower rate's ticks, with ticks that aim at nothing past a recording's end.
TEST(PlayedTicksSweepTest, EveryVectorWidthGivesTheSameCosts) {
  for (const AdvanceTicks advance :
       {AdvanceTicks{AdvanceCosts<FourBitCode>}, AdvanceTicks{AdvanceCosts<TwoBitCode>}}) {
    std::mt19937 random(8);
    const auto level = [&random] {
      return FineLevel{static_cast<std::uint32_t>(random() % (kHighestFineLevel + 1))};
    };
    const std::vector<CostVectors> widths = RunnableWidths();
    std::vector<std::unique_ptr<CostRows>> current;
    for (std::size_t w = 0; w < widths.size(); ++w) {
      current.push_back(std::make_unique<CostRows>());
      StartCosts(60, *current.back(), PostFilter::TwoTap);
    }
    auto next = std::make_unique<CostRows>();
    for (std::size_t i = 0; i < 400; ++i) {
      // Every weight of the old predictor in the tick between, 2 the most often as at 4000/s.
      const TickAim aim{i == 0 ? std::nullopt : std::optional(level()),
                        static_cast<std::uint32_t>(i % 5 < 3 ? 2 : 1 + i % 5 % 3 * 2),
                        {i % 97 == 96 ? std::nullopt : std::optional(level()),
                         i % 50 == 0 ? std::optional(level()) : std::nullopt}};
      for (std::size_t w = 0; w < widths.size(); ++w) {
        advance(*current[w], aim, *next, PostFilter::TwoTap, widths[w]);
        std::swap(current[w], next);
      }
      for (std::size_t w = 1; w < widths.size(); ++w) {
        ASSERT_EQ(current[w]->rows, current[0]->rows) << "after code " << i;
        ASSERT_EQ(current[w]->base, current[0]->base) << "after code " << i;
      }
    }
  }
}

}  // namespace
}  // namespace velbrin::testing
