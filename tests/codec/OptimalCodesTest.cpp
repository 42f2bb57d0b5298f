#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "codec/CodePacking.h"
#include "codec/CoderPasses.h"
#include "codec/DecodeFourBit.h"
#include "codec/DecodeTwoBit.h"
#include "codec/FineLevel.h"
#include "codec/FourBitCode.h"
#include "codec/OptimalCodeSearch.h"
#include "codec/OptimalCodes.h"
#include "codec/PostFilter.h"
#include "codec/StartPredictor.h"
#include "codec/StepTable.h"
#include "codec/TwoBitCode.h"
#include "tests/codec/RandomWalk.h"
#include "tests/support/PlainCodec.h"

namespace velbrin::testing {
namespace {

using Samples = std::vector<std::uint8_t>;
using Targets = std::vector<FineLevel>;
using Codes = std::vector<std::uint8_t>;

Targets Levels(const Samples& samples) {
  Targets targets(samples.size());
  std::transform(samples.begin(), samples.end(), targets.begin(), FineLevelOf);
  return targets;
}

// Targets between the 8-bit levels, given in steps.
Targets Between(std::initializer_list<float> levels) {
  Targets targets;
  for (const float level : levels) {
    targets.push_back(NearestFineLevel(level));
  }
  return targets;
}

// The 8-bit samples nearest the targets, as a run would have them for its start predictor.
Samples Rounded(const Targets& targets) {
  Samples samples(targets.size());
  for (std::size_t i = 0; i < targets.size(); ++i) {
    samples[i] = static_cast<std::uint8_t>((targets[i].value + kFineStep / 2) / kFineStep);
  }
  return samples;
}

// Each code kind with its search, its ordinary decoder and the plain coder's decoding step, which
// the references below decode with instead of the code traits the search is built on; and the
// post filter that what plays goes through.
template <PostFilter Filter>
struct FourBitWith {
  using Code = FourBitCode;
  static constexpr PostFilter kFilter = Filter;
  static constexpr std::size_t kExhaustiveLength = 5;  // 16^5 sequences
  static void Search(std::span<const FineLevel> targets, std::uint8_t start,
                     std::span<std::uint8_t> codes) {
    OptimalFourBitCodes(targets, start, codes, Filter);
  }
  static void Decode(std::span<const std::uint8_t> packed, std::uint8_t start,
                     std::span<std::uint8_t> decoded) {
    DecodeFourBit(packed, start, decoded);
  }
  static void PlainStep(plain::CoderState& state, int code) { plain::DecodeFourBit(state, code); }
};

template <PostFilter Filter>
struct TwoBitWith {
  using Code = TwoBitCode;
  static constexpr PostFilter kFilter = Filter;
  static constexpr std::size_t kExhaustiveLength = 9;  // 4^9 sequences
  static void Search(std::span<const FineLevel> targets, std::uint8_t start,
                     std::span<std::uint8_t> codes) {
    OptimalTwoBitCodes(targets, start, codes, Filter);
  }
  static void Decode(std::span<const std::uint8_t> packed, std::uint8_t start,
                     std::span<std::uint8_t> decoded) {
    DecodeTwoBit(packed, start, decoded);
  }
  static void PlainStep(plain::CoderState& state, int code) { plain::DecodeTwoBit(state, code); }
};

using FourBit = FourBitWith<PostFilter::Off>;
using TwoBit = TwoBitWith<PostFilter::Off>;
using FourBitFiltered = FourBitWith<PostFilter::TwoTap>;
using TwoBitFiltered = TwoBitWith<PostFilter::TwoTap>;

template <class Kind>
constexpr int kCodeCount = 1 << Kind::Code::kBits;

// What plays of decoded sample `decoded` after `before`, written out plainly.
template <class Kind>
int Played(int decoded, int before) {
  return Kind::kFilter == PostFilter::TwoTap ? (decoded + before + 1) / 2 : decoded;
}

// In (1/32 step)², as the search counts.
std::uint64_t SquaredError(int decoded, FineLevel target) {
  const std::int64_t error = std::int64_t{decoded} * kFineStep - target.value;
  return static_cast<std::uint64_t>(error * error);
}

// The total squared error of what plays of the samples the ordinary decoder makes of `codes`,
// packed as a run packs them.
template <class Kind>
std::uint64_t DecodedError(const Targets& samples, std::uint8_t start, const Codes& codes) {
  using Packing = CodePacking<typename Kind::Code>;
  std::vector<std::uint8_t> packed(Packing::PackedSize(samples.size()));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    packed[i / Packing::kCodesPerByte] |= static_cast<std::uint8_t>(codes[i] << Packing::Shift(i));
  }
  Samples decoded(samples.size());
  Kind::Decode(packed, start, decoded);
  std::uint64_t error = 0;
  int before = start;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    error += SquaredError(Played<Kind>(decoded[i], before), samples[i]);
    before = decoded[i];
  }
  return error;
}

// The least error over every code sequence of the samples' length, each decoded in full.
template <class Kind>
void Explore(const Targets& samples, std::size_t at, const plain::CoderState& state,
             std::uint64_t error, std::uint64_t& least) {
  if (at == samples.size()) {
    least = std::min(least, error);
    return;
  }
  for (int code = 0; code < kCodeCount<Kind>; ++code) {
    plain::CoderState next = state;
    Kind::PlainStep(next, code);
    Explore<Kind>(samples, at + 1, next,
                  error + SquaredError(Played<Kind>(next.valpred, state.valpred), samples[at]),
                  least);
  }
}

template <class Kind>
std::uint64_t ExhaustiveLeastError(const Targets& samples, std::uint8_t start) {
  std::uint64_t least = std::numeric_limits<std::uint64_t>::max();
  Explore<Kind>(samples, 0, plain::CoderState{start}, 0, least);
  return least;
}

// The textbook dynamic program: every state's cheapest cost and the choice that gave it, kept for
// every sample, in 64 bits; ties go to the lowest step index, then the lowest code, and the end
// state to the lowest step index, then the lowest predictor.
template <class Kind>
class PlainDynamicProgram {
 public:
  struct Result {
    std::uint64_t error = 0;
    Codes codes;
  };

  static Result Run(const Targets& samples, std::uint8_t start) {
    const auto incoming = IncomingCodes();
    std::vector<std::uint64_t> cost(kStates, kNone);
    cost[State(0, start)] = 0;
    std::vector<std::vector<Choice>> choices(samples.size(), std::vector<Choice>(kStates));
    for (std::size_t t = 0; t < samples.size(); ++t) {
      std::vector<std::uint64_t> next(kStates, kNone);
      for (std::size_t index = 0; index < kStepIndices; ++index) {
        for (int predictor = 0; predictor < 256; ++predictor) {
          for (const Choice& choice : incoming[index]) {
            const auto from = static_cast<std::uint8_t>(predictor - choice.move);
            const std::uint64_t before = cost[State(choice.index, from)];
            const std::uint64_t total =
                before == kNone ? kNone
                                : before + SquaredError(Played<Kind>(predictor, from), samples[t]);
            if (total < next[State(index, predictor)]) {
              next[State(index, predictor)] = total;
              choices[t][State(index, predictor)] = choice;
            }
          }
        }
      }
      cost = next;
    }
    return TraceBack(samples, cost, choices);
  }

 private:
  struct Choice {
    std::size_t index = 0;
    int code = 0;
    std::uint8_t move = 0;
  };

  static constexpr std::size_t kStates = kStepIndices * 256;
  static constexpr std::uint64_t kNone = std::numeric_limits<std::uint64_t>::max();

  static std::size_t State(std::size_t index, int predictor) { return index * 256 + predictor; }

  // For each step index, the codes leading to it in the order ties are broken.
  static std::vector<std::vector<Choice>> IncomingCodes() {
    std::vector<std::vector<Choice>> incoming(kStepIndices);
    for (std::size_t index = 0; index < kStepIndices; ++index) {
      for (int code = 0; code < kCodeCount<Kind>; ++code) {
        plain::CoderState state{0, static_cast<int>(index), StepTable[index]};
        Kind::PlainStep(state, code);
        incoming[state.stepIndex].push_back({index, code, state.valpred});
      }
    }
    return incoming;
  }

  static Result TraceBack(const Targets& samples, const std::vector<std::uint64_t>& cost,
                          const std::vector<std::vector<Choice>>& choices) {
    Result result{kNone, Codes(samples.size())};
    std::size_t state = 0;
    for (std::size_t s = 0; s < kStates; ++s) {
      if (cost[s] < result.error) {
        result.error = cost[s];
        state = s;
      }
    }
    for (std::size_t t = samples.size(); t-- > 0;) {
      const Choice& choice = choices[t][state];
      result.codes[t] = static_cast<std::uint8_t>(choice.code);
      state = State(choice.index, static_cast<std::uint8_t>(state % 256 - choice.move));
    }
    return result;
  }
};

// The search's codes with the error it claims for them.
template <class Kind>
struct Searched {
  std::uint64_t claimed = 0;
  Codes codes;
};

template <class Kind>
Searched<Kind> Search(const Targets& targets, std::uint8_t start) {
  Searched<Kind> searched{0, Codes(targets.size())};
  const Cost claimed =
      SearchOptimalCodes<typename Kind::Code>(targets, start, searched.codes, 1, Kind::kFilter);
  searched.claimed = static_cast<std::uint64_t>(claimed);
  return searched;
}

// The start predictors a run gives a clip with the "bebug" box set and cleared.
template <class Kind>
std::vector<std::uint8_t> StartPredictors(const Targets& targets) {
  const Samples samples = Rounded(targets);
  return {StartPredictor(samples, Kind::Code::kDebugBase, 1),
          StartPredictor(samples, Kind::Code::kDebugBase, 0)};
}

// Short clips, cut to every length up to the exhaustive search's.
struct ShortClip {
  const char* name;
  Targets targets;
};

std::vector<ShortClip> ShortClips() {
  std::vector<ShortClip> clips = {
      {"silence at the middle", Levels(Samples(9, 128))},
      {"all zero", Levels(Samples(9, 0))},
      {"all full scale", Levels(Samples(9, 255))},
      {"full-scale square", Levels({0, 255, 0, 255, 0, 255, 0, 255, 0})},
      {"full-scale square from the top", Levels({255, 0, 255, 0, 255, 0, 255, 0, 255})},
      // Either side of the wrap: a predictor that crosses it pays the full distance.
      {"straddling the wrap", Levels({250, 3, 254, 1, 255, 0, 252, 5, 253})},
      {"held at the wrap", Levels({0, 0, 255, 255, 0, 1, 254, 255, 0})},
      {"steep ramp", Levels({0, 40, 80, 120, 160, 200, 240, 255, 255})},
      {"small steps near the bottom", Levels({3, 1, 0, 2, 5, 4, 2, 1, 0})},
      // A recording's samples before their rounding: halves, where the 8-bit levels tie, and
      // levels beyond what a decoder reaches, which are aimed at its ends.
      {"halfway between levels",
       Between({127.5F, 128.5F, 127.5F, 126.5F, 128.5F, 129.5F, 128.5F, 127.5F, 127.5F})},
      {"quiet sine between levels",
       Between({128.0F, 128.7F, 129.1F, 128.9F, 128.2F, 127.4F, 126.9F, 127.1F, 127.8F})},
      {"beyond full scale",
       Between({255.4F, 300.0F, -0.4F, -20.0F, 0.25F, 254.75F, 0.5F, 255.5F, 128.001F})},
      {"near the wrap", Between({0.3F, 254.6F, 0.8F, 255.2F, 1.4F, 253.9F, 0.1F, 254.9F, 0.6F})},
  };
  std::mt19937 random(13);
  for (const char* name : {"random 1", "random 2", "random 3", "random 4"}) {
    Samples samples(9);
    for (std::uint8_t& sample : samples) {
      sample = static_cast<std::uint8_t>(random());
    }
    clips.push_back({name, Levels(samples)});
  }
  std::uniform_int_distribution<std::uint32_t> fine(0, kHighestFineLevel);
  for (const char* name : {"random fine 1", "random fine 2"}) {
    Targets targets(9);
    for (FineLevel& target : targets) {
      target = {fine(random)};
    }
    clips.push_back({name, targets});
  }
  return clips;
}

// Longer signals: a random walk with jumps (tests/codec/RandomWalk.h) that drives the step
// index both ways, and full-scale noise and squares that keep it at the top and the predictor
// wrapping.
Samples Noise(std::size_t count, std::uint32_t seed) {
  std::mt19937 random(seed);
  Samples samples(count);
  for (std::uint8_t& sample : samples) {
    sample = static_cast<std::uint8_t>(random());
  }
  return samples;
}

Samples Square(std::size_t count, std::size_t halfPeriod) {
  Samples samples(count);
  for (std::size_t i = 0; i < count; ++i) {
    samples[i] = (i / halfPeriod) % 2 == 0 ? 0 : 255;
  }
  return samples;
}

// A quiet recording as the importer gives it: levels a few steps around the middle, between the
// 8-bit levels, and the samples they are dithered to.
struct Recording {
  Targets levels;
  Samples samples;
};

Recording QuietRecording(std::size_t count, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> uniform(-0.5, 0.5);
  Recording recording;
  double phase = 0;
  for (std::size_t i = 0; i < count; ++i) {
    phase += 0.05 + 0.02 * uniform(random);
    const double level = 128 + 3.2 * std::sin(phase) + 1.1 * std::sin(2.7 * phase);
    recording.levels.push_back(NearestFineLevel(static_cast<float>(level)));
    const double dithered = std::floor(level + uniform(random) + uniform(random) + 0.5);
    recording.samples.push_back(static_cast<std::uint8_t>(std::clamp(dithered, 0.0, 255.0)));
  }
  return recording;
}

template <class Kind>
class OptimalCodesTest : public ::testing::Test {};

using EveryKind = ::testing::Types<FourBit, TwoBit, FourBitFiltered, TwoBitFiltered>;
TYPED_TEST_SUITE(OptimalCodesTest, EveryKind);

TYPED_TEST(OptimalCodesTest, MatchesTheExhaustiveSearchOnShortClips) {
  for (const ShortClip& clip : ShortClips()) {
    for (std::size_t length = 0; length <= TypeParam::kExhaustiveLength; ++length) {
      const Targets samples(clip.targets.begin(), clip.targets.begin() + length);
      for (const std::uint8_t start : StartPredictors<TypeParam>(samples)) {
        SCOPED_TRACE(::testing::Message()
                     << clip.name << ", length " << length << ", start " << int{start});
        const std::uint64_t least = ExhaustiveLeastError<TypeParam>(samples, start);
        const Searched<TypeParam> searched = Search<TypeParam>(samples, start);
        EXPECT_EQ(searched.claimed, least);
        EXPECT_EQ(DecodedError<TypeParam>(samples, start, searched.codes), least);
        Codes codes(samples.size());
        TypeParam::Search(samples, start, codes);
        EXPECT_EQ(codes, searched.codes);
      }
    }
  }
}

// Lengths on both sides of the checkpoint interval and several segments long.
TYPED_TEST(OptimalCodesTest, MatchesAPlainDynamicProgramOnLongerClips) {
  struct Clip {
    std::string name;
    Targets samples;
  };
  const Clip clips[] = {
      {"walk 255", Levels(RandomWalk(kCheckpointInterval - 1, 1))},
      {"walk 256", Levels(RandomWalk(kCheckpointInterval, 2))},
      {"walk 257", Levels(RandomWalk(kCheckpointInterval + 1, 3))},
      {"walk 1500", Levels(RandomWalk(1500, 4))},
      {"noise 513", Levels(Noise(2 * kCheckpointInterval + 1, 5))},
      {"square 700", Levels(Square(700, 3))},
      {"quiet fine walk 600", QuietRecording(600, 11).levels},
  };
  for (const Clip& clip : clips) {
    for (const std::uint8_t start : StartPredictors<TypeParam>(clip.samples)) {
      SCOPED_TRACE(::testing::Message() << clip.name << ", start " << int{start});
      const auto expected = PlainDynamicProgram<TypeParam>::Run(clip.samples, start);
      const Searched<TypeParam> searched = Search<TypeParam>(clip.samples, start);
      EXPECT_EQ(searched.claimed, expected.error);
      EXPECT_EQ(searched.codes, expected.codes);
      EXPECT_EQ(DecodedError<TypeParam>(clip.samples, start, searched.codes), expected.error);
    }
  }
}

TYPED_TEST(OptimalCodesTest, IsNeverWorseThanTheStandardEncoder) {
  using Code = typename TypeParam::Code;
  // The last is longer than a single header takes, so its checkpoints lie further apart.
  const Samples clips[] = {RandomWalk(3000, 6), Noise(1000, 7), Square(2000, 40),
                           RandomWalk(65536, 8), RandomWalk(70001, 12)};
  for (const Samples& samples : clips) {
    SCOPED_TRACE(::testing::Message() << samples.size() << " samples");
    const std::uint8_t start = StartPredictor(samples, Code::kDebugBase, 1);
    Codes standard(samples.size());
    std::vector<std::uint8_t> packed(CodePacking<Code>::PackedSize(samples.size()));
    EncodePass<Code>(samples, start, standard, packed);
    const Targets targets = Levels(samples);
    const Searched<TypeParam> searched = Search<TypeParam>(targets, start);
    EXPECT_EQ(DecodedError<TypeParam>(targets, start, searched.codes), searched.claimed);
    EXPECT_LE(searched.claimed, DecodedError<TypeParam>(targets, start, standard));
  }
}

// Aimed at the recording, the codes are at least as close to it as those aimed at its 8-bit
// samples, and on a quiet recording, where the dither is most of the 8-bit error, closer.
TYPED_TEST(OptimalCodesTest, AimedAtTheRecordingIsNeverFartherFromIt) {
  for (const std::uint32_t seed : {21U, 22U, 23U}) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    const Recording recording = QuietRecording(4000, seed);
    const std::uint8_t start = StartPredictors<TypeParam>(recording.levels).front();
    const Searched<TypeParam> eightBit = Search<TypeParam>(Levels(recording.samples), start);
    const Searched<TypeParam> aimed = Search<TypeParam>(recording.levels, start);
    EXPECT_EQ(DecodedError<TypeParam>(recording.levels, start, aimed.codes), aimed.claimed);
    EXPECT_LT(aimed.claimed, DecodedError<TypeParam>(recording.levels, start, eightBit.codes));
  }
}

TYPED_TEST(OptimalCodesTest, WritesOnlyItsCodesAndTheSameCodesEveryTime) {
  const Targets samples = Levels(RandomWalk(3 * kCheckpointInterval + 17, 9));
  constexpr std::uint8_t kUntouched = 0xa5;
  Codes first(samples.size() + 8, kUntouched);
  Codes second(samples.size(), 0);
  TypeParam::Search(samples, 77, first);
  TypeParam::Search(samples, 77, second);
  EXPECT_TRUE(std::equal(second.begin(), second.end(), first.begin()));
  EXPECT_TRUE(std::all_of(first.begin() + samples.size(), first.end(),
                          [](std::uint8_t code) { return code == kUntouched; }));
  EXPECT_TRUE(std::all_of(second.begin(), second.end(),
                          [](std::uint8_t code) { return code < kCodeCount<TypeParam>; }));
}

// The bound that keeps the search's 32-bit costs exact: from every decoder state, every state is
// reached by some sequence of exactly kMixingSamples codes, as the plain decoder steps them.
TYPED_TEST(OptimalCodesTest, EveryStateReachesEveryStateInTheMixingSamples) {
  constexpr std::size_t kStates = kStepIndices * 256;
  std::vector<std::vector<std::size_t>> next(kStates);
  for (std::size_t state = 0; state < kStates; ++state) {
    for (int code = 0; code < kCodeCount<TypeParam>; ++code) {
      const std::size_t index = state / 256;
      plain::CoderState coder{static_cast<std::uint8_t>(state % 256), static_cast<int>(index),
                              StepTable[index]};
      TypeParam::PlainStep(coder, code);
      next[state].push_back(static_cast<std::size_t>(coder.stepIndex) * 256 + coder.valpred);
    }
  }
  // reached[s]: the states exactly k codes take s to.
  std::vector<std::bitset<kStates>> reached(kStates);
  for (std::size_t state = 0; state < kStates; ++state) {
    reached[state].set(state);
  }
  for (std::size_t k = 0; k < kMixingSamples; ++k) {
    std::vector<std::bitset<kStates>> further(kStates);
    for (std::size_t state = 0; state < kStates; ++state) {
      for (const std::size_t to : next[state]) {
        further[state] |= reached[to];
      }
    }
    reached = std::move(further);
  }
  for (std::size_t state = 0; state < kStates; ++state) {
    ASSERT_TRUE(reached[state].all())
        << "from step index " << state / 256 << ", predictor " << state % 256;
  }
}

// Checkpoints as far apart as the square root of the length, for clips longer than a single
// header's, and never closer than the shortest interval.
TEST(CheckpointIntervalTest, GrowsWithTheRootOfTheLength) {
  struct Case {
    std::size_t samples;
    std::size_t interval;
  };
  const Case cases[] = {{1, kCheckpointInterval},
                        {65536, kCheckpointInterval},
                        {65537, 2 * kCheckpointInterval},
                        {600 * 8000, 9 * kCheckpointInterval},
                        {kLongestSearch, 16 * kCheckpointInterval}};
  for (const Case& c : cases) {
    EXPECT_EQ(CheckpointInterval(c.samples), c.interval) << c.samples << " samples";
  }
}

}  // namespace
}  // namespace velbrin::testing
