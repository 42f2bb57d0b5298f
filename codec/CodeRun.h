#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "codec/AdpcmCode.h"
#include "codec/CodePacking.h"
#include "codec/CodedClip.h"
#include "codec/CoderPasses.h"
#include "codec/Encoder.h"
#include "codec/FineLevel.h"
#include "codec/StartPredictor.h"

namespace velbrin {

// The optimal encoder's search for one code kind (OptimalFourBitCodes, OptimalTwoBitCodes).
using OptimalSearch = void (*)(std::span<const FineLevel> targets, std::uint8_t startPredictor,
                               std::span<std::uint8_t> codes);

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

// A clip's coding with one code kind: start predictor, the encoder's codes, decoder pass over the
// packed bytes. Either encoder only chooses the codes; the output is always the ordinary decoder's.
// Requires samples.size() <= kSampleBufferSize, and `levels` empty or as long as `samples`.
template <AdpcmCode Code>
void CodeRun(std::span<const std::uint8_t> samples, std::span<const float> levels, bool debug,
             Encoder encoder, OptimalSearch search, CodedClip& clip) {
  const auto count = static_cast<std::uint32_t>(samples.size());
  const std::uint8_t start = StartPredictor(samples, Code::kDebugBase, debug ? 1 : 0);
  clip.count = count;
  clip.valpredInitial = start;
  const auto packed = std::span(clip.packed).first(CodePacking<Code>::PackedSize(count));
  if (encoder == Encoder::Optimal) {
    const auto codes = std::span(clip.codes).first(count);
    search(SearchTargets(samples, levels), start, codes);
    PackPass<Code>(codes, packed);
  } else {
    EncodePass<Code>(samples, start, clip.codes, packed);
  }
  DecodePass<Code>(packed, start, std::span(clip.decoded).first(count));
}

}  // namespace velbrin
