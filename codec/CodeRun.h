#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "codec/AdpcmCode.h"
#include "codec/CodePacking.h"
#include "codec/CodedClip.h"
#include "codec/CoderPasses.h"
#include "codec/Encoder.h"
#include "codec/FineLevel.h"
#include "codec/PlayedTicks.h"
#include "codec/PostFilter.h"
#include "codec/StartPredictor.h"

namespace velbrin {

// The optimal encoder's searches for one code kind (OptimalCodes.h): aiming at one way's output,
// and choosing the way that plays closer.
struct OptimalSearch {
  void (*aimedAt)(std::span<const FineLevel> targets, std::uint8_t startPredictor,
                  std::span<std::uint8_t> codes, PostFilter filter);
  PostFilter (*closer)(std::span<const FineLevel> targets, std::uint8_t startPredictor,
                       std::span<std::uint8_t> codes);
  void (*ticks)(std::span<const TickAim> aims, std::uint8_t startPredictor,
                std::span<std::uint8_t> codes);
};

// What the optimal encoder aims at: the recording's levels before their rounding to 8 bits when
// there are some, the samples themselves otherwise.
inline std::vector<FineLevel> SearchTargets(std::span<const std::uint8_t> samples,
                                            std::span<const float> levels) {
  std::vector<FineLevel> targets(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    targets[i] = levels.empty() ? FineLevelOf(samples[i]) : NearestFineLevel(levels[i]);
  }
  return targets;
}

// Where one clip's coding goes: a code and a decoded sample per sample, and the packed codes, a
// last partly filled byte included.
struct CodingBuffers {
  std::span<std::uint8_t> codes;
  std::span<std::uint8_t> packed;
  std::span<std::uint8_t> decoded;
};

// The total squared error of what plays against what the clip aims at.
inline std::uint64_t PlayedError(std::span<const std::uint8_t> played,
                                 std::span<const FineLevel> targets) {
  std::uint64_t total = 0;
  for (std::size_t i = 0; i < played.size(); ++i) {
    const std::int64_t error = std::int64_t{FineLevelOf(played[i]).value} - targets[i].value;
    total += static_cast<std::uint64_t>(error * error);
  }
  return total;
}

// What a clip's coding settled: where the decoder starts and what the player does to its output.
struct CodingOutcome {
  std::uint8_t startPredictor = 0;
  PostFilter filter = PostFilter::Off;
};

// What plays from packed codes: the ordinary decoder's output, filtered as the player filters it.
template <AdpcmCode Code>
void DecodeFiltered(std::size_t count, std::uint8_t start, PostFilter filter,
                    const CodingBuffers& buffers) {
  const auto packed = buffers.packed.first(CodePacking<Code>::PackedSize(count));
  const auto decoded = buffers.decoded.first(count);
  DecodePass<Code>(packed, start, decoded);
  ApplyPostFilter(filter, start, decoded);
}

// The codes of one encoder for one post filter, packed, and what plays from them.
template <AdpcmCode Code>
void CodeForFilter(std::span<const std::uint8_t> samples, std::span<const FineLevel> targets,
                   std::uint8_t start, Encoder encoder, OptimalSearch search, PostFilter filter,
                   const CodingBuffers& buffers) {
  const auto packed = buffers.packed.first(CodePacking<Code>::PackedSize(samples.size()));
  if (encoder == Encoder::Optimal) {
    const auto codes = buffers.codes.first(samples.size());
    search.aimedAt(targets, start, codes, filter);
    PackPass<Code>(codes, packed);
  } else {
    EncodePass<Code>(samples, start, buffers.codes, packed);
  }
  DecodeFiltered<Code>(samples.size(), start, filter, buffers);
}

// The optimal encoder's codes of the way that plays closer, packed, and what plays from them.
template <AdpcmCode Code>
PostFilter CodeCloserWay(std::span<const FineLevel> targets, std::uint8_t start,
                         OptimalSearch search, const CodingBuffers& buffers) {
  const auto codes = buffers.codes.first(targets.size());
  const PostFilter filter = search.closer(targets, start, codes);
  PackPass<Code>(codes, buffers.packed.first(CodePacking<Code>::PackedSize(targets.size())));
  DecodeFiltered<Code>(targets.size(), start, filter, buffers);
  return filter;
}

// A clip's coding with one code kind: start predictor, the encoder's codes, decoder pass over the
// packed bytes, and the post filter the choice asks for. Either encoder only chooses the codes;
// the output is always the ordinary decoder's, filtered as the player filters it. Choosing per
// clip keeps the filter only where what plays comes closer to the targets; a tie keeps the plain
// clip. The optimal encoder knows how close each way comes from its searches' sweeps and traces
// the codes of the closer one only (CloserOptimalFourBitCodes); the standard one codes it both
// ways. Nothing depends on where the
// buffers are, so a clip of any length is coded as a short one. Requires buffers of the clip's
// size at least, `levels` empty or as long as `samples`, and samples.size() <= kLongestSearch for
// the optimal encoder.
template <AdpcmCode Code>
CodingOutcome CodeInto(std::span<const std::uint8_t> samples, std::span<const float> levels,
                       bool debug, Encoder encoder, PostFilterChoice choice, OptimalSearch search,
                       const CodingBuffers& buffers) {
  const std::uint8_t start = StartPredictor(samples, Code::kDebugBase, debug ? 1 : 0);
  const bool needsTargets = encoder == Encoder::Optimal || choice == PostFilterChoice::Auto;
  const std::vector<FineLevel> targets =
      needsTargets ? SearchTargets(samples, levels) : std::vector<FineLevel>{};
  if (choice != PostFilterChoice::Auto) {
    const PostFilter filter = choice == PostFilterChoice::On ? PostFilter::TwoTap : PostFilter::Off;
    CodeForFilter<Code>(samples, targets, start, encoder, search, filter, buffers);
    return {start, filter};
  }
  if (encoder == Encoder::Optimal) {
    return {start, CodeCloserWay<Code>(targets, start, search, buffers)};
  }
  std::vector<std::uint8_t> codes(samples.size());
  std::vector<std::uint8_t> packed(CodePacking<Code>::PackedSize(samples.size()));
  std::vector<std::uint8_t> decoded(samples.size());
  CodeForFilter<Code>(samples, targets, start, encoder, search, PostFilter::Off, buffers);
  CodeForFilter<Code>(samples, targets, start, encoder, search, PostFilter::TwoTap,
                      {codes, packed, decoded});
  if (PlayedError(decoded, targets) >=
      PlayedError(buffers.decoded.first(samples.size()), targets)) {
    return {start, PostFilter::Off};
  }
  std::copy(codes.begin(), codes.end(), buffers.codes.begin());
  std::copy(packed.begin(), packed.end(), buffers.packed.begin());
  std::copy(decoded.begin(), decoded.end(), buffers.decoded.begin());
  return {start, PostFilter::TwoTap};
}

// The optimal encoder's codes of a clip coded at a lower rate without the post filter, aimed at the
// 8000/s `ticks` the player's interpolation plays of them, and the decoded samples (before that
// interpolation). The start predictor is the one CodeInto takes. Requires buffers of the clip's
// size at least and samples.size() <= kLongestSearch.
template <AdpcmCode Code>
std::uint8_t CodeForTicks(std::span<const std::uint8_t> samples, TickTargets ticks, bool debug,
                          OptimalSearch search, const CodingBuffers& buffers) {
  const std::uint8_t start = StartPredictor(samples, Code::kDebugBase, debug ? 1 : 0);
  const auto codes = buffers.codes.first(samples.size());
  search.ticks(TickAims(ticks.rate, ticks.ticks, samples.size()), start, codes);
  PackPass<Code>(codes, buffers.packed.first(CodePacking<Code>::PackedSize(samples.size())));
  DecodeFiltered<Code>(samples.size(), start, PostFilter::Off, buffers);
  return start;
}

// CodeForTicks into a clip's fixed buffers. Requires samples.size() <= kSampleBufferSize.
template <AdpcmCode Code>
void CodeRunForTicks(std::span<const std::uint8_t> samples, TickTargets ticks, bool debug,
                     OptimalSearch search, CodedClip& clip) {
  clip.count = static_cast<std::uint32_t>(samples.size());
  clip.valpredInitial =
      CodeForTicks<Code>(samples, ticks, debug, search, {clip.codes, clip.packed, clip.decoded});
  clip.filter = PostFilter::Off;
  clip.rate = CodingRate::Full;
  clip.playedCount = clip.count;
}

// CodeInto a clip's fixed buffers. Requires samples.size() <= kSampleBufferSize.
template <AdpcmCode Code>
void CodeRun(std::span<const std::uint8_t> samples, std::span<const float> levels, bool debug,
             Encoder encoder, PostFilterChoice filter, OptimalSearch search, CodedClip& clip) {
  clip.count = static_cast<std::uint32_t>(samples.size());
  const CodingOutcome outcome = CodeInto<Code>(samples, levels, debug, encoder, filter, search,
                                               {clip.codes, clip.packed, clip.decoded});
  clip.valpredInitial = outcome.startPredictor;
  clip.filter = outcome.filter;
  clip.rate = CodingRate::Full;
  clip.playedCount = clip.count;
}

}  // namespace velbrin
