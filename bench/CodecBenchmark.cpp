#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "bench/SpeechLikeSignal.h"
#include "codec/CodeFourBit.h"
#include "codec/CodeTwoBit.h"
#include "codec/SampleBuffer.h"
#include "tests/support/PlainCodec.h"

namespace velbrin::bench {
namespace {

constexpr std::uint32_t kCount = kSampleBufferSize;

using ProductCoder = void (*)(std::span<const std::uint8_t>, bool, CodedClip&);
using PlainCoder = void (*)(const SampleBuffer&, std::uint32_t, bool, plain::Outputs&);

struct Clip {
  SampleBuffer input{};
  CodedClip coded;
  plain::Outputs plain;

  std::span<const std::uint8_t> Samples() const { return std::span(input).first(kCount); }
};

std::unique_ptr<Clip> MakeClip() {
  auto clip = std::make_unique<Clip>();
  FillSpeechLike(clip->input);
  return clip;
}

// Both coders' outputs, packed bytes up to the last partly filled one, are the same.
bool SameResults(const Clip& clip, std::uint32_t packedSize) {
  const auto same = [](const auto& a, const auto& b, std::uint32_t n) {
    return std::equal(a.begin(), a.begin() + n, b.begin());
  };
  return clip.plain.valpredInitial == clip.coded.valpredInitial &&
         same(clip.plain.codes, clip.coded.codes, kCount) &&
         same(clip.plain.packed, clip.coded.packed, packedSize) &&
         same(clip.plain.decoded, clip.coded.decoded, kCount);
}

void Finish(benchmark::State& state, const Clip& clip, std::uint32_t packedSize) {
  state.SetItemsProcessed(state.iterations() * kCount);
  if (!SameResults(clip, packedSize)) {
    state.SkipWithError("the table-driven and the plain coder disagree");
  }
}

// Encode and decode of one clip per iteration, the shipped coder.
void Production(benchmark::State& state, ProductCoder code, PlainCoder plain,
                std::uint32_t packedSize) {
  const auto clip = MakeClip();
  for (auto _ : state) {
    code(clip->Samples(), true, clip->coded);
    benchmark::DoNotOptimize(clip->coded.decoded.data());
    benchmark::ClobberMemory();
  }
  plain(clip->input, kCount, true, clip->plain);
  Finish(state, *clip, packedSize);
}

// The same work done by the plain transcription.
void Plain(benchmark::State& state, ProductCoder code, PlainCoder plain, std::uint32_t packedSize) {
  const auto clip = MakeClip();
  for (auto _ : state) {
    plain(clip->input, kCount, true, clip->plain);
    benchmark::DoNotOptimize(clip->plain.decoded.data());
    benchmark::ClobberMemory();
  }
  code(clip->Samples(), true, clip->coded);
  Finish(state, *clip, packedSize);
}

void StandardFourBit(std::span<const std::uint8_t> samples, bool debug, CodedClip& clip) {
  CodeFourBit(samples, debug, clip);
}

void StandardTwoBit(std::span<const std::uint8_t> samples, bool debug, CodedClip& clip) {
  CodeTwoBit(samples, debug, clip);
}

BENCHMARK_CAPTURE(Plain, FourBit, StandardFourBit, plain::CodeFourBit, kCount / 2);
BENCHMARK_CAPTURE(Production, FourBit, StandardFourBit, plain::CodeFourBit, kCount / 2);
BENCHMARK_CAPTURE(Plain, TwoBit, StandardTwoBit, plain::CodeTwoBit, kCount / 4);
BENCHMARK_CAPTURE(Production, TwoBit, StandardTwoBit, plain::CodeTwoBit, kCount / 4);

}  // namespace
}  // namespace velbrin::bench

BENCHMARK_MAIN();
