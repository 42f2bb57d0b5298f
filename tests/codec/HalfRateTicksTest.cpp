#include <gtest/gtest.h>

#include <algorithm>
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
#include "codec/HalfRateTicks.h"
#include "codec/OptimalCodeSearch.h"
#include "codec/OptimalCodes.h"
#include "codec/PlaybackInterpolation.h"
#include "codec/TwoBitCode.h"
#include "tests/codec/RandomWalk.h"
#include "tests/support/PlainCodec.h"

namespace velbrin::testing {
namespace {

using Ticks = std::vector<FineLevel>;
using Codes = std::vector<std::uint8_t>;

struct FourBit {
  using Code = FourBitCode;
  static constexpr std::size_t kExhaustiveLength = 5;  // 16^5 sequences
  static void Decode(std::span<const std::uint8_t> packed, std::uint8_t start,
                     std::span<std::uint8_t> decoded) {
    DecodeFourBit(packed, start, decoded);
  }
  static void PlainStep(plain::CoderState& state, int code) { plain::DecodeFourBit(state, code); }
  static constexpr auto kSearch = HalfRateFourBitCodes;
};

struct TwoBit {
  using Code = TwoBitCode;
  static constexpr std::size_t kExhaustiveLength = 8;  // 4^8 sequences
  static void Decode(std::span<const std::uint8_t> packed, std::uint8_t start,
                     std::span<std::uint8_t> decoded) {
    DecodeTwoBit(packed, start, decoded);
  }
  static void PlainStep(plain::CoderState& state, int code) { plain::DecodeTwoBit(state, code); }
  static constexpr auto kSearch = HalfRateTwoBitCodes;
};

std::uint64_t SquaredError(int played, FineLevel target) {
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
  const std::vector<std::uint8_t> played = Played(CodingRate::Half, decoded);
  std::uint64_t error = 0;
  for (std::size_t t = 0; t < std::min(played.size(), ticks.size()); ++t) {
    error += SquaredError(played[t], ticks[t]);
  }
  return error;
}

// Every code sequence of `codes` codes, written out plainly: tick 2k plays sample k, tick 2k + 1
// halfway to the next, rounded as the player rounds, and the last sample is held.
template <class Kind>
void Explore(const Ticks& ticks, std::size_t codes, std::size_t at, const plain::CoderState& state,
             std::uint64_t error, std::uint64_t& least) {
  const auto tickError = [&ticks](std::size_t t, int played) {
    return t < ticks.size() ? SquaredError(played, ticks[t]) : 0;
  };
  if (at == codes) {
    least = std::min(least, at == 0 ? 0 : error + tickError(2 * at - 1, state.valpred));
    return;
  }
  for (int code = 0; code < (1 << Kind::Code::kBits); ++code) {
    plain::CoderState next = state;
    Kind::PlainStep(next, code);
    std::uint64_t step = tickError(2 * at, next.valpred);
    if (at > 0) {
      step += tickError(2 * at - 1, (state.valpred * 2 + next.valpred * 2 + 2) / 4);
    }
    Explore<Kind>(ticks, codes, at + 1, next, error + step, least);
  }
}

template <class Kind>
std::uint64_t ExhaustiveLeastError(const Ticks& ticks, std::size_t codes, std::uint8_t start) {
  std::uint64_t least = std::numeric_limits<std::uint64_t>::max();
  Explore<Kind>(ticks, codes, 0, plain::CoderState{start}, 0, least);
  return least;
}

struct Searched {
  std::uint64_t claimed = 0;
  Codes codes;
};

template <class Kind>
Searched Search(const Ticks& ticks, std::size_t codes, std::uint8_t start) {
  Searched searched{0, Codes(codes)};
  const std::vector<TickAim> aims = HalfRateAims(ticks, codes);
  searched.claimed = SearchHalfRateCodes<typename Kind::Code>(aims, start, searched.codes);
  return searched;
}

Ticks Levels(std::initializer_list<std::uint8_t> samples) {
  Ticks ticks;
  for (const std::uint8_t sample : samples) {
    ticks.push_back(FineLevelOf(sample));
  }
  return ticks;
}

// Tick targets for the longest exhaustive clip, held ticks included.
std::vector<Ticks> ShortRecordings() {
  std::vector<Ticks> recordings = {
      Ticks(2 * TwoBit::kExhaustiveLength, FineLevelOf(128)),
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
    Ticks ticks(2 * TwoBit::kExhaustiveLength);
    for (FineLevel& tick : ticks) {
      tick = {fine(random)};
    }
    recordings.push_back(ticks);
  }
  return recordings;
}

template <class Kind>
class HalfRateTicksTest : public ::testing::Test {};

using BothKinds = ::testing::Types<FourBit, TwoBit>;
TYPED_TEST_SUITE(HalfRateTicksTest, BothKinds);

// Each clip against as many ticks as its codes play, and against one fewer, as a recording of an
// odd length leaves the held tick past its end.
TYPED_TEST(HalfRateTicksTest, MatchesTheExhaustiveSearchOnShortClips) {
  for (const Ticks& recording : ShortRecordings()) {
    for (std::size_t codes = 0; codes <= TypeParam::kExhaustiveLength; ++codes) {
      for (const std::size_t tickCount : {2 * codes, codes == 0 ? 0 : 2 * codes - 1}) {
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
          TypeParam::kSearch(HalfRateAims(ticks, codes), start, fromTheCodec);
          EXPECT_EQ(fromTheCodec, searched.codes);
        }
      }
    }
  }
}

// Over several checkpoint segments, the codes traced back play the error the sweep claims, and
// no worse than the codes aimed at the samples at 4000/s do.
TYPED_TEST(HalfRateTicksTest, TracesWhatItClaimsAcrossSegments) {
  const std::vector<std::uint8_t> walk = RandomWalk(4 * kCheckpointInterval + 3, 9);
  Ticks ticks(walk.size());
  std::transform(walk.begin(), walk.end(), ticks.begin(), FineLevelOf);
  const std::size_t codes = (ticks.size() + 1) / 2;
  const Searched searched = Search<TypeParam>(ticks, codes, 128);
  EXPECT_EQ(PlayedTicksError<TypeParam>(ticks, 128, searched.codes), searched.claimed);
  Ticks everyOther(codes);
  for (std::size_t k = 0; k < codes; ++k) {
    everyOther[k] = ticks[2 * k];
  }
  Codes aimedAtSamples(codes);
  SearchOptimalCodes<typename TypeParam::Code>(everyOther, 128, aimedAtSamples);
  EXPECT_LE(searched.claimed, PlayedTicksError<TypeParam>(ticks, 128, aimedAtSamples));
}

}  // namespace
}  // namespace velbrin::testing
