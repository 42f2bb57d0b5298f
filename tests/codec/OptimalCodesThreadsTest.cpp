// The search's segments rebuilt on several threads, and the choice of the post filter sweeping
// both ways at once; the thread-sanitizer build runs these.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "codec/FineLevel.h"
#include "codec/FourBitCode.h"
#include "codec/OptimalCodeSearch.h"
#include "codec/PostFilter.h"
#include "codec/TwoBitCode.h"
#include "tests/codec/RandomWalk.h"

namespace velbrin::testing {
namespace {

template <class Code>
class OptimalCodesThreadsTest : public ::testing::Test {};

using BothCodes = ::testing::Types<FourBitCode, TwoBitCode>;
TYPED_TEST_SUITE(OptimalCodesThreadsTest, BothCodes);

// In waves of every size up to the most threads, the same codes and error as one thread, aimed at
// levels between the 8-bit ones, with and without the post filter.
TYPED_TEST(OptimalCodesThreadsTest, ThreadsGiveTheSameCodes) {
  const std::vector<std::uint8_t> walk =
      RandomWalk((2 * kMostSearchThreads + 1) * kCheckpointInterval + 5, 10);
  std::vector<FineLevel> samples;
  for (std::size_t i = 0; i < walk.size(); ++i) {
    const auto fraction = static_cast<std::uint32_t>(i % kFineStep);
    samples.push_back({std::min(FineLevelOf(walk[i]).value + fraction, kHighestFineLevel)});
  }
  for (const PostFilter filter : {PostFilter::Off, PostFilter::TwoTap}) {
    std::vector<std::uint8_t> alone(walk.size());
    const Cost error = SearchOptimalCodes<TypeParam>(samples, 3, alone, 1, filter);
    for (std::size_t threads = 2; threads <= kMostSearchThreads + 1; ++threads) {
      SCOPED_TRACE(::testing::Message()
                   << threads << " threads, filter " << static_cast<int>(filter));
      std::vector<std::uint8_t> codes(samples.size());
      EXPECT_EQ(SearchOptimalCodes<TypeParam>(samples, 3, codes, threads, filter), error);
      EXPECT_EQ(codes, alone);
    }
  }
}

// Signals of several segments the filter plays closer (a low tone) and farther (a tone near the
// top of the band, which the filter's mean cancels, and a walk's jumps, which it smears).
std::vector<std::vector<FineLevel>> ChoiceSignals() {
  const std::size_t count = 3 * kCheckpointInterval + 7;
  std::vector<FineLevel> low(count);
  std::vector<FineLevel> high(count);
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i);
    low[i] = NearestFineLevel(static_cast<float>(128 + 90 * std::sin(0.15 * t)));
    high[i] = NearestFineLevel(static_cast<float>(128 + 60 * std::sin(2.9 * t)));
  }
  std::vector<FineLevel> walk;
  for (const std::uint8_t sample : RandomWalk(count, 12)) {
    walk.push_back(FineLevelOf(sample));
  }
  return {low, high, walk};
}

// One thread or two, the choice gives the codes of the way whose search alone comes closer, a tie
// keeping the plain way.
TYPED_TEST(OptimalCodesThreadsTest, TheChoiceTracesTheCloserWayAsItsSearchAlone) {
  std::vector<bool> filterChosen;
  for (const std::vector<FineLevel>& targets : ChoiceSignals()) {
    std::vector<std::uint8_t> plain(targets.size());
    std::vector<std::uint8_t> filtered(targets.size());
    const Cost plainError = SearchOptimalCodes<TypeParam>(targets, 128, plain, 1, PostFilter::Off);
    const Cost filteredError =
        SearchOptimalCodes<TypeParam>(targets, 128, filtered, 1, PostFilter::TwoTap);
    const bool filterCloser = filteredError < plainError;
    filterChosen.push_back(filterCloser);
    for (const std::size_t threads : {1, 2}) {
      SCOPED_TRACE(::testing::Message() << threads << " threads, signal " << filterChosen.size());
      std::vector<std::uint8_t> codes(targets.size());
      EXPECT_EQ(SearchCloserCodes<TypeParam>(targets, 128, codes, threads),
                filterCloser ? PostFilter::TwoTap : PostFilter::Off);
      EXPECT_EQ(codes, filterCloser ? filtered : plain);
    }
  }
  EXPECT_EQ(filterChosen, (std::vector<bool>{true, false, false}));  // both ways were chosen
}

// The sweep stops only once its least total is known to exceed the bound: not at a bound equal to
// it, which a tie between the ways needs.
TYPED_TEST(OptimalCodesThreadsTest, ASweepStopsOnlyPastItsBound) {
  const std::vector<FineLevel> targets = ChoiceSignals().front();
  std::vector<std::uint8_t> codes(targets.size());
  const Cost least = SearchOptimalCodes<TypeParam>(targets, 128, codes, 1, PostFilter::Off);
  for (const auto& [bound, swept] : {std::pair{least, true}, std::pair{least - 1, true},
                                     std::pair{least / 2, false}, std::pair{Cost{0}, false}}) {
    SCOPED_TRACE(::testing::Message() << "bound " << bound);
    bool sweptToTheEnd = false;
    SearchMemory memory =
        SweepForward<TypeParam>(std::span(targets), 128, PostFilter::Off, sweptToTheEnd, bound);
    EXPECT_EQ(sweptToTheEnd, swept);
    if (sweptToTheEnd) {
      EXPECT_EQ(LeastTotal<TypeParam>(std::span(targets), memory), least);
    }
  }
}

}  // namespace
}  // namespace velbrin::testing
