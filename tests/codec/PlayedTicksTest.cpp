#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <span>
#include <vector>

#include "codec/CodePacking.h"
#include "codec/CodingRate.h"
#include "codec/CostSweep.h"
#include "codec/DecodeFourBit.h"
#include "codec/DecodeTwoBit.h"
#include "codec/FineLevel.h"
#include "codec/FourBitCode.h"
#include "codec/OptimalCodeSearch.h"
#include "codec/OptimalCodes.h"
#include "codec/PlaybackInterpolation.h"
#include "codec/PlayedTicks.h"
#include "codec/TwoBitCode.h"
#include "tests/codec/RandomWalk.h"
#include "tests/support/PlainCodec.h"

namespace velbrin::testing {
namespace {

using Ticks = std::vector<FineLevel>;
using Codes = std::vector<std::uint8_t>;

template <CodingRate Rate>
struct FourBitAt {
  using Code = FourBitCode;
  static constexpr CodingRate kRate = Rate;
  static constexpr std::size_t kExhaustiveLength = 5;  // 16^5 sequences
  static void Decode(std::span<const std::uint8_t> packed, std::uint8_t start,
                     std::span<std::uint8_t> decoded) {
    DecodeFourBit(packed, start, decoded);
  }
  static void PlainStep(plain::CoderState& state, int code) { plain::DecodeFourBit(state, code); }
  static constexpr auto kSearch = TickFourBitCodes;
};

template <CodingRate Rate>
struct TwoBitAt {
  using Code = TwoBitCode;
  static constexpr CodingRate kRate = Rate;
  static constexpr std::size_t kExhaustiveLength = 8;  // 4^8 sequences
  static void Decode(std::span<const std::uint8_t> packed, std::uint8_t start,
                     std::span<std::uint8_t> decoded) {
    DecodeTwoBit(packed, start, decoded);
  }
  static void PlainStep(plain::CoderState& state, int code) { plain::DecodeTwoBit(state, code); }
  static constexpr auto kSearch = TickTwoBitCodes;
};

std::uint64_t PlainSquaredError(int played, FineLevel target) {
  const std::int64_t error = std::int64_t{played} * kFineStep - target.value;
  return static_cast<std::uint64_t>(error * error);
}

// The error of what the player's ticks play of `codes` (the ordinary decoder's samples, then the
// player's interpolation) against `ticks`, over the ticks both have.
template <class Kind>
std::uint64_t PlayedTicksError(const Ticks& ticks, std::uint8_t start, const Codes& codes) {
  using Packing = CodePacking<typename Kind::Code>;
  std::vector<std::uint8_t> packed(Packing::PackedSize(codes.size()));
  for (std::size_t i = 0; i < codes.size(); ++i) {
    packed[i / Packing::kCodesPerByte] |= static_cast<std::uint8_t>(codes[i] << Packing::Shift(i));
  }
  std::vector<std::uint8_t> decoded(codes.size());
  Kind::Decode(packed, start, decoded);
  const std::vector<std::uint8_t> played = Played(Kind::kRate, decoded);
  std::uint64_t error = 0;
  for (std::size_t t = 0; t < std::min(played.size(), ticks.size()); ++t) {
    error += PlainSquaredError(played[t], ticks[t]);
  }
  return error;
}

// Every code sequence of `codes` codes, decoded step by step by the plain decoder and played by
// the player's interpolation.
template <class Kind>
void Explore(const Ticks& ticks, std::size_t codes, std::size_t at, const plain::CoderState& state,
             std::array<std::uint8_t, 8>& decoded, std::uint64_t& least) {
  if (at == codes) {
    std::array<std::uint8_t, 16> played{};
    const std::size_t count = PlayedCount(codes, Kind::kRate);
    InterpolateToPlayback(Kind::kRate, std::span(decoded).first(codes),
                          std::span(played).first(count));
    std::uint64_t error = 0;
    for (std::size_t t = 0; t < std::min(count, ticks.size()); ++t) {
      error += PlainSquaredError(played[t], ticks[t]);
    }
    least = std::min(least, error);
    return;
  }
  for (int code = 0; code < (1 << Kind::Code::kBits); ++code) {
    plain::CoderState next = state;
    Kind::PlainStep(next, code);
    decoded[at] = next.valpred;
    Explore<Kind>(ticks, codes, at + 1, next, decoded, least);
  }
}

template <class Kind>
std::uint64_t ExhaustiveLeastError(const Ticks& ticks, std::size_t codes, std::uint8_t start) {
  std::uint64_t least = std::numeric_limits<std::uint64_t>::max();
  std::array<std::uint8_t, 8> decoded{};
  Explore<Kind>(ticks, codes, 0, plain::CoderState{start}, decoded, least);
  return least;
}

struct Searched {
  std::uint64_t claimed = 0;
  Codes codes;
};

template <class Kind>
Searched Search(const Ticks& ticks, std::size_t codes, std::uint8_t start) {
  Searched searched{0, Codes(codes)};
  const std::vector<TickAim> aims = TickAims(Kind::kRate, ticks, codes);
  searched.claimed = SearchTickCodes<typename Kind::Code>(aims, start, searched.codes);
  return searched;
}

Ticks Levels(std::initializer_list<std::uint8_t> samples) {
  Ticks ticks;
  for (const std::uint8_t sample : samples) {
    ticks.push_back(FineLevelOf(sample));
  }
  return ticks;
}

// The ticks the longest exhaustive clip plays, held ones included.
constexpr std::size_t kMostTicks = 16;

// Tick targets for the longest exhaustive clip, held ticks included.
std::vector<Ticks> ShortRecordings() {
  std::vector<Ticks> recordings = {
      Ticks(kMostTicks, FineLevelOf(128)),
      Levels({0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255}),
      // A tick between two samples either side of the wrap: the player's mean is taken on the
      // bytes, not across the wrap.
      Levels({250, 3, 254, 1, 255, 0, 252, 5, 253, 2, 255, 0, 251, 4, 254, 1}),
      Levels({0, 20, 40, 60, 80, 100, 120, 140, 160, 180, 200, 220, 240, 255, 255, 255}),
      // A tone at the tick rate's Nyquist frequency, which only the ticks between can follow.
      Levels({100, 156, 100, 156, 100, 156, 100, 156, 100, 156, 100, 156, 100, 156, 100, 156}),
  };
  std::mt19937 random(21);
  std::uniform_int_distribution<std::uint32_t> fine(0, kHighestFineLevel);
  for (int k = 0; k < 3; ++k) {
    Ticks ticks(kMostTicks);
    for (FineLevel& tick : ticks) {
      tick = {fine(random)};
    }
    recordings.push_back(ticks);
  }
  return recordings;
}

template <class Kind>
class PlayedTicksTest : public ::testing::Test {};

using BothKinds =
    ::testing::Types<FourBitAt<CodingRate::Half>, TwoBitAt<CodingRate::Half>,
                     FourBitAt<CodingRate::ThreeQuarters>, TwoBitAt<CodingRate::ThreeQuarters>>;
TYPED_TEST_SUITE(PlayedTicksTest, BothKinds);

// Each clip against as many ticks as its codes play, and against one fewer, as a recording of an
// odd length leaves the held tick past its end.
TYPED_TEST(PlayedTicksTest, MatchesTheExhaustiveSearchOnShortClips) {
  for (const Ticks& recording : ShortRecordings()) {
    for (std::size_t codes = 0; codes <= TypeParam::kExhaustiveLength; ++codes) {
      const std::size_t played = PlayedCount(codes, TypeParam::kRate);
      for (const std::size_t tickCount : {played, codes == 0 ? 0 : played - 1}) {
        const Ticks ticks(recording.begin(), recording.begin() + tickCount);
        for (const std::uint8_t start : {std::uint8_t{128}, std::uint8_t{3}}) {
          SCOPED_TRACE(::testing::Message()
                       << "first tick " << recording[0].value << ", " << codes << " codes, "
                       << tickCount << " ticks, start " << int{start});
          const std::uint64_t least = ExhaustiveLeastError<TypeParam>(ticks, codes, start);
          const Searched searched = Search<TypeParam>(ticks, codes, start);
          EXPECT_EQ(searched.claimed, least);
          EXPECT_EQ(PlayedTicksError<TypeParam>(ticks, start, searched.codes), least);
          Codes fromTheCodec(codes);
          TypeParam::kSearch(TickAims(TypeParam::kRate, ticks, codes), start, fromTheCodec);
          EXPECT_EQ(fromTheCodec, searched.codes);
        }
      }
    }
  }
}

// Over several checkpoint segments, the codes traced back play the error the sweep claims, and
// no worse than the codes aimed at the samples at 4000/s do.
TYPED_TEST(PlayedTicksTest, TracesWhatItClaimsAcrossSegments) {
  const std::vector<std::uint8_t> walk = RandomWalk(4 * kCheckpointInterval + 3, 9);
  Ticks ticks(walk.size());
  std::transform(walk.begin(), walk.end(), ticks.begin(), FineLevelOf);
  const std::size_t step = QuartersPerTick(TypeParam::kRate);
  const std::size_t codes = (ticks.size() * step + 3) / 4;
  const Searched searched = Search<TypeParam>(ticks, codes, 128);
  EXPECT_EQ(PlayedTicksError<TypeParam>(ticks, 128, searched.codes), searched.claimed);
  Ticks atTheirRate(codes);
  for (std::size_t k = 0; k < codes; ++k) {
    atTheirRate[k] = ticks[std::min(k * 4 / step, ticks.size() - 1)];
  }
  Codes aimedAtSamples(codes);
  SearchOptimalCodes<typename TypeParam::Code>(atTheirRate, 128, aimedAtSamples);
  EXPECT_LE(searched.claimed, PlayedTicksError<TypeParam>(ticks, 128, aimedAtSamples));
}

}  // namespace
}  // namespace velbrin::testing
