// The search's segments rebuilt on several threads; the thread-sanitizer build runs these.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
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

}  // namespace
}  // namespace velbrin::testing
