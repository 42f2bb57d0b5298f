// The choice per clip runs the optimal encoder's two searches at once: it must give exactly the
// clip of the way that plays closer, as coding each way alone does.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "codec/CodeClip.h"
#include "codec/CodedClip.h"
#include "codec/PostFilter.h"
#include "tests/codec/RandomWalk.h"

namespace velbrin {
namespace {

// Sums squared differences over the length of `samples`, so `played` must hold at least that many
// entries; extra ones are ignored, and empty `samples` give 0.
std::uint64_t ErrorAgainst(std::span<const std::uint8_t> played,
                           std::span<const std::uint8_t> samples) {
  std::uint64_t total = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // Widened to signed before subtracting, so a sample played too low squares properly: 10
    // against 13 gives -3, which adds 9.
    const std::int64_t error = std::int64_t{played[i]} - samples[i];
    total += static_cast<std::uint64_t>(error * error);
  }
  return total;
}

std::vector<std::uint8_t> LowTone(std::size_t count) {
  std::vector<std::uint8_t> samples(count);
  for (std::size_t i = 0; i < count; ++i) {
    // The sine keeps the value between 38 and 218, so the cast to a byte cannot overflow; it drops
    // the fraction rather than rounding. At 0.15 radians a sample, one period takes about 42
    // samples.
    samples[i] = static_cast<std::uint8_t>(128 + 90 * std::sin(0.15 * static_cast<double>(i)));
  }
  return samples;
}

TEST(PostFilterChoiceThreads, AutoGivesTheCloserOfBothWaysCodedAlone) {
  // The lengths differ, so the sample count in the trace tells which signal failed.
  const std::vector<std::uint8_t> signals[] = {LowTone(3000), testing::RandomWalk(5000, 31)};
  // The three clips are reused: each pass codes all of them again before comparing any.
  auto off = std::make_unique<CodedClip>();
  auto on = std::make_unique<CodedClip>();
  auto chosen = std::make_unique<CodedClip>();
  for (const RatioMode ratio : {RatioMode::FourBit, RatioMode::TwoBit}) {
    for (const std::vector<std::uint8_t>& samples : signals) {
      SCOPED_TRACE(::testing::Message()
                   << "ratio " << static_cast<int>(ratio) << ", " << samples.size() << " samples");
      CodeClip(samples, {ratio, true, Encoder::Optimal, PostFilterChoice::Off}, *off);
      CodeClip(samples, {ratio, true, Encoder::Optimal, PostFilterChoice::On}, *on);
      CodeClip(samples, {ratio, true, Encoder::Optimal, PostFilterChoice::Auto}, *chosen);
      // Strictly less, so equal errors expect the unfiltered clip. The errors are taken on the
      // decoded output, not on the codes.
      const bool filterCloser =
          ErrorAgainst(on->Decoded(), samples) < ErrorAgainst(off->Decoded(), samples);
      const CodedClip& expected = filterCloser ? *on : *off;
      EXPECT_EQ(chosen->filter, expected.filter);
      // Comparing ranges also compares their lengths, so a clip cut short fails too.
      EXPECT_TRUE(std::ranges::equal(chosen->WholePacked(), expected.WholePacked()));
      EXPECT_TRUE(std::ranges::equal(chosen->Codes(), expected.Codes()));
      EXPECT_TRUE(std::ranges::equal(chosen->Decoded(), expected.Decoded()));
    }
  }
}

}  // namespace
}  // namespace velbrin
