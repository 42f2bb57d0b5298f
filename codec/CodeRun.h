#pragma once

#include <cstdint>
#include <span>

#include "codec/AdpcmCode.h"
#include "codec/CodePacking.h"
#include "codec/CodedClip.h"
#include "codec/CoderPasses.h"
#include "codec/StartPredictor.h"

namespace velbrin {

// A clip's coding with one code kind: start predictor, encoder pass, decoder pass over the packed
// bytes the encoder wrote. Requires samples.size() <= kSampleBufferSize.
template <AdpcmCode Code>
void CodeRun(std::span<const std::uint8_t> samples, bool debug, CodedClip& clip) {
  const auto count = static_cast<std::uint32_t>(samples.size());
  const std::uint8_t start = StartPredictor(samples, Code::kDebugBase, debug ? 1 : 0);
  clip.count = count;
  clip.valpredInitial = start;
  const auto packed = std::span(clip.packed).first(CodePacking<Code>::PackedSize(count));
  EncodePass<Code>(samples, start, clip.codes, packed);
  DecodePass<Code>(packed, start, std::span(clip.decoded).first(count));
}

}  // namespace velbrin
