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

// Where one clip's coding goes: a code and a decoded sample per sample, and the packed codes, a
// last partly filled byte included.
struct CodingBuffers {
  std::span<std::uint8_t> codes;
  std::span<std::uint8_t> packed;
  std::span<std::uint8_t> decoded;
};

// A clip's coding with one code kind: start predictor, the encoder's codes, decoder pass over the
// packed bytes. Either encoder only chooses the codes; the output is always the ordinary decoder's.
// Nothing depends on where the buffers are, so a clip of any length is coded as a short one.
// Requires buffers of the clip's size at least, `levels` empty or as long as `samples`, and
// samples.size() <= kLongestSearch for the optimal encoder. Returns the start predictor.
template <AdpcmCode Code>
std::uint8_t CodeInto(std::span<const std::uint8_t> samples, std::span<const float> levels,
                      bool debug, Encoder encoder, OptimalSearch search,
                      const CodingBuffers& buffers) {
  const std::uint8_t start = StartPredictor(samples, Code::kDebugBase, debug ? 1 : 0);
  const auto packed = buffers.packed.first(CodePacking<Code>::PackedSize(samples.size()));
  if (encoder == Encoder::Optimal) {
    const auto codes = buffers.codes.first(samples.size());
    search(SearchTargets(samples, levels), start, codes);
    PackPass<Code>(codes, packed);
  } else {
    EncodePass<Code>(samples, start, buffers.codes, packed);
  }
  DecodePass<Code>(packed, start, buffers.decoded.first(samples.size()));
  return start;
}

// CodeInto a clip's fixed buffers. Requires samples.size() <= kSampleBufferSize.
template <AdpcmCode Code>
void CodeRun(std::span<const std::uint8_t> samples, std::span<const float> levels, bool debug,
             Encoder encoder, OptimalSearch search, CodedClip& clip) {
  clip.count = static_cast<std::uint32_t>(samples.size());
  clip.valpredInitial = CodeInto<Code>(samples, levels, debug, encoder, search,
                                       {clip.codes, clip.packed, clip.decoded});
}

}  // namespace velbrin
