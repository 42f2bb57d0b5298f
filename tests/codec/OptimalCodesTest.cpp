#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "codec/CodePacking.h"
#include "codec/CoderPasses.h"
#include "codec/DecodeFourBit.h"
#include "codec/DecodeTwoBit.h"
#include "codec/FourBitCode.h"
#include "codec/OptimalCodeSearch.h"
#include "codec/OptimalCodes.h"
#include "codec/StartPredictor.h"
#include "codec/StepTable.h"
#include "codec/TwoBitCode.h"
#include "tests/codec/RandomWalk.h"
#include "tests/support/PlainCodec.h"

namespace velbrin::testing {
namespace {

using Samples = std::vector<std::uint8_t>;
using Codes = std::vector<std::uint8_t>;

// Each code kind with its search, its ordinary decoder and the plain coder's decoding step, which
// the references below decode with instead of the code traits the search is built on.
struct FourBit {
  using Code = FourBitCode;
  static constexpr std::size_t kExhaustiveLength = 5;  // 16^5 sequences
  static void Search(std::span<const std::uint8_t> samples, std::uint8_t start,
                     std::span<std::uint8_t> codes) {
    OptimalFourBitCodes(samples, start, codes);
  }
  static void Decode(std::span<const std::uint8_t> packed, std::uint8_t start,
                     std::span<std::uint8_t> decoded) {
    DecodeFourBit(packed, start, decoded);
  }
  static void PlainStep(plain::CoderState& state, int code) { plain::DecodeFourBit(state, code); }
};

struct TwoBit {
  using Code = TwoBitCode;
  static constexpr std::size_t kExhaustiveLength = 9;  // 4^9 sequences
  static void Search(std::span<const std::uint8_t> samples, std::uint8_t start,
                     std::span<std::uint8_t> codes) {
    OptimalTwoBitCodes(samples, start, codes);
  }
  static void Decode(std::span<const std::uint8_t> packed, std::uint8_t start,
                     std::span<std::uint8_t> decoded) {
    DecodeTwoBit(packed, start, decoded);
  }
  static void PlainStep(plain::CoderState& state, int code) { plain::DecodeTwoBit(state, code); }
};

template <class Kind>
constexpr int kCodeCount = 1 << Kind::Code::kBits;

std::uint64_t SquaredError(int decoded, int sample) {
  const int error = decoded - sample;
  return static_cast<std::uint64_t>(error * error);
}

// The total squared error of the samples the ordinary decoder makes of `codes`, packed as a run
// packs them.
template <class Kind>
std::uint64_t DecodedError(const Samples& samples, std::uint8_t start, const Codes& codes) {
  using Packing = CodePacking<typename Kind::Code>;
  std::vector<std::uint8_t> packed(Packing::PackedSize(samples.size()));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    packed[i / Packing::kCodesPerByte] |= static_cast<std::uint8_t>(codes[i] << Packing::Shift(i));
  }
  Samples decoded(samples.size());
  Kind::Decode(packed, start, decoded);
  std::uint64_t error = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    error += SquaredError(decoded[i], samples[i]);
  }
  return error;
}

// The least error over every code sequence of the samples' length, each decoded in full.
template <class Kind>
void Explore(const Samples& samples, std::size_t at, const plain::CoderState& state,
             std::uint64_t error, std::uint64_t& least) {
  if (at == samples.size()) {
    least = std::min(least, error);
    return;
  }
  for (int code = 0; code < kCodeCount<Kind>; ++code) {
    plain::CoderState next = state;
    Kind::PlainStep(next, code);
    Explore<Kind>(samples, at + 1, next, error + SquaredError(next.valpred, samples[at]), least);
  }
}

template <class Kind>
std::uint64_t ExhaustiveLeastError(const Samples& samples, std::uint8_t start) {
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

  static Result Run(const Samples& samples, std::uint8_t start) {
    const auto incoming = IncomingCodes();
    std::vector<std::uint64_t> cost(kStates, kNone);
    cost[State(0, start)] = 0;
    std::vector<std::vector<Choice>> choices(samples.size(), std::vector<Choice>(kStates));
    for (std::size_t t = 0; t < samples.size(); ++t) {
      std::vector<std::uint64_t> next(kStates, kNone);
      for (std::size_t index = 0; index < kStepIndices; ++index) {
        for (int predictor = 0; predictor < 256; ++predictor) {
          for (const Choice& choice : incoming[index]) {
            const std::uint64_t before =
                cost[State(choice.index, static_cast<std::uint8_t>(predictor - choice.move))];
            const std::uint64_t total =
                before == kNone ? kNone : before + SquaredError(predictor, samples[t]);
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

  static Result TraceBack(const Samples& samples, const std::vector<std::uint64_t>& cost,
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
Searched<Kind> Search(const Samples& samples, std::uint8_t start) {
  Searched<Kind> searched{0, Codes(samples.size())};
  searched.claimed = SearchOptimalCodes<typename Kind::Code>(samples, start, searched.codes);
  return searched;
}

// The start predictors a run gives a clip with the "bebug" box set and cleared.
template <class Kind>
std::vector<std::uint8_t> StartPredictors(const Samples& samples) {
  return {StartPredictor(samples, Kind::Code::kDebugBase, 1),
          StartPredictor(samples, Kind::Code::kDebugBase, 0)};
}

// Short clips, cut to every length up to the exhaustive search's.
struct ShortClip {
  const char* name;
  Samples samples;
};

std::vector<ShortClip> ShortClips() {
  std::vector<ShortClip> clips = {
      {"silence at the middle", Samples(9, 128)},
      {"all zero", Samples(9, 0)},
      {"all full scale", Samples(9, 255)},
      {"full-scale square", {0, 255, 0, 255, 0, 255, 0, 255, 0}},
      {"full-scale square from the top", {255, 0, 255, 0, 255, 0, 255, 0, 255}},
      // Either side of the wrap: a predictor that crosses it pays the full distance.
      {"straddling the wrap", {250, 3, 254, 1, 255, 0, 252, 5, 253}},
      {"held at the wrap", {0, 0, 255, 255, 0, 1, 254, 255, 0}},
      {"steep ramp", {0, 40, 80, 120, 160, 200, 240, 255, 255}},
      {"small steps near the bottom", {3, 1, 0, 2, 5, 4, 2, 1, 0}},
  };
  std::mt19937 random(13);
  for (const char* name : {"random 1", "random 2", "random 3", "random 4"}) {
    Samples samples(9);
    for (std::uint8_t& sample : samples) {
      sample = static_cast<std::uint8_t>(random());
    }
    clips.push_back({name, samples});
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

template <class Kind>
class OptimalCodesTest : public ::testing::Test {};

using BothKinds = ::testing::Types<FourBit, TwoBit>;
TYPED_TEST_SUITE(OptimalCodesTest, BothKinds);

TYPED_TEST(OptimalCodesTest, MatchesTheExhaustiveSearchOnShortClips) {
  for (const ShortClip& clip : ShortClips()) {
    for (std::size_t length = 0; length <= TypeParam::kExhaustiveLength; ++length) {
      const Samples samples(clip.samples.begin(), clip.samples.begin() + length);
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
    Samples samples;
  };
  const Clip clips[] = {
      {"walk 255", RandomWalk(kCheckpointInterval - 1, 1)},
      {"walk 256", RandomWalk(kCheckpointInterval, 2)},
      {"walk 257", RandomWalk(kCheckpointInterval + 1, 3)},
      {"walk 1500", RandomWalk(1500, 4)},
      {"noise 513", Noise(2 * kCheckpointInterval + 1, 5)},
      {"square 700", Square(700, 3)},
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
  const Samples clips[] = {RandomWalk(3000, 6), Noise(1000, 7), Square(2000, 40),
                           RandomWalk(kLongestSearch, 8)};
  for (const Samples& samples : clips) {
    SCOPED_TRACE(::testing::Message() << samples.size() << " samples");
    const std::uint8_t start = StartPredictor(samples, Code::kDebugBase, 1);
    Codes standard(samples.size());
    std::vector<std::uint8_t> packed(CodePacking<Code>::PackedSize(samples.size()));
    EncodePass<Code>(samples, start, standard, packed);
    const Searched<TypeParam> searched = Search<TypeParam>(samples, start);
    EXPECT_EQ(DecodedError<TypeParam>(samples, start, searched.codes), searched.claimed);
    EXPECT_LE(searched.claimed, DecodedError<TypeParam>(samples, start, standard));
  }
}

TYPED_TEST(OptimalCodesTest, WritesOnlyItsCodesAndTheSameCodesEveryTime) {
  const Samples samples = RandomWalk(3 * kCheckpointInterval + 17, 9);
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

}  // namespace
}  // namespace velbrin::testing
