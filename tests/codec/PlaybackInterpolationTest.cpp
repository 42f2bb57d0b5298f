// What the player's 8000/s ticks play of a lower-rate clip: the firmware's decoder must give the
// same bytes (tests/firmware), so these pin the rule down on small cases worked by hand.
#include "codec/PlaybackInterpolation.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "codec/CodeClip.h"
#include "codec/CodeFourBit.h"

namespace velbrin {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(PlaybackInterpolation, BetweenRoundsToNearestWithoutOverflow) {
  struct Case {
    std::uint8_t before, after;
    std::uint32_t quarters;
    std::uint8_t expected;
  };
  const Case cases[] = {
      {200, 100, 0, 200},  // on a coded sample: that sample
      {10, 11, 2, 11},     // half way, rounded up as the post filter rounds
      {11, 10, 2, 11},
      {0, 255, 1, 64},  // (0 * 3 + 255 + 2) >> 2: the sum needs more than 8 bits
      {255, 0, 3, 64},
      {255, 255, 3, 255},  // the top stays in range
      {0, 4, 3, 3},
      {1, 0, 1, 1},  // 3/4 rounds up
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Between(c.before, c.after, c.quarters), c.expected)
        << int{c.before} << " " << int{c.after} << " " << c.quarters;
  }
}

TEST(PlaybackInterpolation, TicksStandBetweenTheCodedSamplesAndHoldTheLast) {
  struct Case {
    CodingRate rate;
    Bytes coded;
    Bytes played;
  };
  const Case cases[] = {
      {CodingRate::Half, {10, 20, 30}, {10, 15, 20, 25, 30, 30}},
      // Quarters 0, 3, 2, 1, 0, 3: 16 quarters of codes take ceil(16 / 3) ticks.
      {CodingRate::ThreeQuarters, {0, 40, 80, 120}, {0, 30, 60, 90, 120, 120}},
      {CodingRate::Full, {7, 9, 250}, {7, 9, 250}},
      {CodingRate::Half, {42}, {42, 42}},
      {CodingRate::Half, {}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Played(c.rate, c.coded), c.played) << SamplesPerSecond(c.rate);
  }
}

TEST(PlaybackInterpolation, AClipAtALowerRateShowsWhatItsTicksPlay) {
  Bytes samples(1001);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<std::uint8_t>(128 + (i * 7) % 90 - 45);
  }
  auto atFull = std::make_unique<CodedClip>();
  CodeFourBit(samples, true, *atFull);
  for (CodingRate rate : {CodingRate::Half, CodingRate::ThreeQuarters}) {
    auto lowered = std::make_unique<CodedClip>();
    CodeClip(samples, {RatioMode::FourBit, true, Encoder::Standard, PostFilterChoice::Off, rate},
             *lowered);
    // The codes are the rate's own, as the encoder makes them of the samples it is given.
    EXPECT_EQ(Bytes(lowered->Codes().begin(), lowered->Codes().end()),
              Bytes(atFull->Codes().begin(), atFull->Codes().end()));
    EXPECT_EQ(lowered->rate, rate);
    EXPECT_EQ(lowered->playedCount, PlayedCount(samples.size(), rate));
    EXPECT_EQ(Bytes(lowered->Decoded().begin(), lowered->Decoded().end()),
              Played(rate, atFull->Decoded()));
  }
}

}  // namespace
}  // namespace velbrin
