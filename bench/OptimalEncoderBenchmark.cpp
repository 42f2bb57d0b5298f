#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "bench/PlainForwardPass.h"
#include "bench/SpeechLikeSignal.h"
#include "codec/AdpcmCode.h"
#include "codec/CodingRate.h"
#include "codec/FineLevel.h"
#include "codec/FourBitCode.h"
#include "codec/OptimalCodeSearch.h"
#include "codec/PlayedTicks.h"
#include "codec/PostFilter.h"
#include "codec/StartPredictor.h"
#include "codec/StepTable.h"
#include "codec/TwoBitCode.h"

namespace velbrin::bench {
namespace {

constexpr std::size_t kCount = 65536;

// The plain pass as compiled for the build's baseline processor (SSE2), and for AVX2.
namespace compiled {

template <AdpcmCode Code>
std::uint64_t Forward(std::span<const std::uint8_t> samples, std::uint8_t start) {
  return plain::ForwardPass<Code>(samples, start);
}

template <AdpcmCode Code>
[[gnu::target("avx2")]] std::uint64_t ForwardAvx2(std::span<const std::uint8_t> samples,
                                                  std::uint8_t start) {
  return plain::ForwardPass<Code>(samples, start);
}

}  // namespace compiled

using Search = Cost (*)(std::span<const FineLevel>, std::uint8_t, std::span<std::uint8_t>,
                        std::size_t, PostFilter);
using Pass = std::uint64_t (*)(std::span<const std::uint8_t>, std::uint8_t);
using Choose = PostFilter (*)(std::span<const FineLevel>, std::uint8_t, std::span<std::uint8_t>,
                              std::size_t);

// One code kind: its search, its choice of the post filter, its debug base and the plain forward
// pass, as built for the baseline processor and for AVX2.
struct Kind {
  Search search;
  Choose choose;
  std::uint8_t debugBase;
  Pass baseline;
  Pass avx2;
};

const Kind kFourBit{SearchOptimalCodes<FourBitCode>, SearchCloserCodes<FourBitCode>,
                    FourBitCode::kDebugBase, compiled::Forward<FourBitCode>,
                    compiled::ForwardAvx2<FourBitCode>};
const Kind kTwoBit{SearchOptimalCodes<TwoBitCode>, SearchCloserCodes<TwoBitCode>,
                   TwoBitCode::kDebugBase, compiled::Forward<TwoBitCode>,
                   compiled::ForwardAvx2<TwoBitCode>};

struct Clip {
  std::vector<std::uint8_t> samples = std::vector<std::uint8_t>(kCount);
  std::vector<FineLevel> targets = std::vector<FineLevel>(kCount);
  std::vector<std::uint8_t> codes = std::vector<std::uint8_t>(kCount);
  std::uint8_t start = 0;

  // The search's least error in whole steps², as the plain pass counts it.
  std::uint64_t Search(const Kind& kind, std::size_t threads, PostFilter filter = PostFilter::Off) {
    const Cost fine = kind.search(targets, start, codes, threads, filter);
    return static_cast<std::uint64_t>(fine) / (std::uint64_t{kFineStep} * kFineStep);
  }
};

Clip MakeClip(const Kind& kind) {
  Clip clip;
  FillSpeechLike(clip.samples);
  std::transform(clip.samples.begin(), clip.samples.end(), clip.targets.begin(), FineLevelOf);
  clip.start = StartPredictor(clip.samples, kind.debugBase, 1);
  return clip;
}

// Forward pass, rebuilt segments and traceback: the codes of the whole clip, the segments rebuilt
// `threads` at once. After the timed loop, the least error it found against the plain pass's,
// which knows no post filter (the tests check the filtered search).
void FullOptimal(benchmark::State& state, const Kind& kind, std::size_t threads,
                 PostFilter filter) {
  Clip clip = MakeClip(kind);
  std::uint64_t least = 0;
  for (auto _ : state) {
    least = clip.Search(kind, threads, filter);
    benchmark::DoNotOptimize(clip.codes.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
  if (filter == PostFilter::Off && least != kind.baseline(clip.samples, clip.start)) {
    state.SkipWithError("the search and the plain forward pass disagree");
  }
}

// The choice of the post filter per clip, `threads` 1 (one after the other, the plain sweep
// stopped once it cannot come closer) or 2 (both sweeps at once). After the timed loop, the codes
// against those of the chosen way's search alone.
void Choice(benchmark::State& state, const Kind& kind, std::size_t threads) {
  Clip clip = MakeClip(kind);
  PostFilter chosen = PostFilter::Off;
  for (auto _ : state) {
    chosen = kind.choose(clip.targets, clip.start, clip.codes, threads);
    benchmark::DoNotOptimize(clip.codes.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
  const std::vector<std::uint8_t> codes = clip.codes;
  clip.Search(kind, 1, chosen);
  if (codes != clip.codes) {
    state.SkipWithError("the choice and the chosen way's search disagree");
  }
}

// The search of a clip coded at 4000/s aimed at the ticks the player plays, kCount codes against
// twice as many ticks: beside FullOptimal without the filter, which is the search at 4000/s
// aimed at the decoded samples, per code.
using TickSearch = Cost (*)(std::span<const TickAim>, std::uint8_t, std::span<std::uint8_t>,
                            std::size_t);

void HalfRateTicks(benchmark::State& state, const Kind& kind, TickSearch search) {
  std::vector<std::uint8_t> played(2 * kCount);
  FillSpeechLike(played);
  std::vector<FineLevel> ticks(played.size());
  std::transform(played.begin(), played.end(), ticks.begin(), FineLevelOf);
  const std::vector<TickAim> aims = TickAims(CodingRate::Half, ticks, kCount);
  std::vector<std::uint8_t> codes(kCount);
  const std::uint8_t start = StartPredictor(played, kind.debugBase, 1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(search(aims, start, codes, 1));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

// The forward pass alone.
void PlainForward(benchmark::State& state, const Kind& kind, Pass Kind::*pass) {
  Clip clip = MakeClip(kind);
  std::uint64_t least = 0;
  for (auto _ : state) {
    least = (kind.*pass)(clip.samples, clip.start);
    benchmark::DoNotOptimize(least);
  }
  state.SetItemsProcessed(state.iterations() * kCount);
  if (least != clip.Search(kind, 1)) {
    state.SkipWithError("the plain forward pass and the search disagree");
  }
}

void Options(benchmark::internal::Benchmark* benchmark) {
  benchmark->Unit(benchmark::kMillisecond)->MinTime(2.0);
}

BENCHMARK_CAPTURE(FullOptimal, FourBit, kFourBit, 1, PostFilter::Off)->Apply(Options);
BENCHMARK_CAPTURE(FullOptimal, FourBitFiltered, kFourBit, 1, PostFilter::TwoTap)->Apply(Options);
BENCHMARK_CAPTURE(FullOptimal, FourBitThreads, kFourBit, kMostSearchThreads, PostFilter::Off)
    ->Apply(Options)
    ->UseRealTime();
BENCHMARK_CAPTURE(Choice, FourBitOneThread, kFourBit, 1)->Apply(Options);
BENCHMARK_CAPTURE(Choice, FourBitTwoThreads, kFourBit, 2)->Apply(Options)->UseRealTime();
BENCHMARK_CAPTURE(HalfRateTicks, FourBit, kFourBit, SearchTickCodes<FourBitCode>)->Apply(Options);
BENCHMARK_CAPTURE(PlainForward, FourBit, kFourBit, &Kind::baseline)->Apply(Options);
BENCHMARK_CAPTURE(PlainForward, FourBitAvx2, kFourBit, &Kind::avx2)->Apply(Options);
BENCHMARK_CAPTURE(FullOptimal, TwoBit, kTwoBit, 1, PostFilter::Off)->Apply(Options);
BENCHMARK_CAPTURE(FullOptimal, TwoBitFiltered, kTwoBit, 1, PostFilter::TwoTap)->Apply(Options);
BENCHMARK_CAPTURE(FullOptimal, TwoBitThreads, kTwoBit, kMostSearchThreads, PostFilter::Off)
    ->Apply(Options)
    ->UseRealTime();
BENCHMARK_CAPTURE(Choice, TwoBitOneThread, kTwoBit, 1)->Apply(Options);
BENCHMARK_CAPTURE(Choice, TwoBitTwoThreads, kTwoBit, 2)->Apply(Options)->UseRealTime();
BENCHMARK_CAPTURE(HalfRateTicks, TwoBit, kTwoBit, SearchTickCodes<TwoBitCode>)->Apply(Options);
BENCHMARK_CAPTURE(PlainForward, TwoBit, kTwoBit, &Kind::baseline)->Apply(Options);
BENCHMARK_CAPTURE(PlainForward, TwoBitAvx2, kTwoBit, &Kind::avx2)->Apply(Options);

}  // namespace
}  // namespace velbrin::bench

BENCHMARK_MAIN();
