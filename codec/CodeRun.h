#pragma once

#include <cstdint>
#include <span>

#include "codec/AdpcmCode.h"
#include "codec/CodePacking.h"
#include "codec/CoderPasses.h"
#include "codec/ConversionRun.h"
#include "codec/StartPredictor.h"

namespace velbrin {

// A run's coding with one code kind: start predictor, encoder pass, decoder pass over the packed
// bytes the encoder wrote. Requires count <= kSampleBufferSize.
template <AdpcmCode Code>
void CodeRun(const SampleBuffer& input, SampleBuffer& packed, SampleBuffer& decoded,
             std::uint32_t count) {
  ConversionRun& run = SharedRun();
  const auto samples = std::span(input).first(count);
  const std::uint8_t start = StartPredictor(samples, Code::kDebugBase, run.debugOption);
  run.valpredInitial = start;
  const auto packedCodes = std::span(packed).first(CodePacking<Code>::PackedSize(count));
  EncodePass<Code>(samples, start, SharedCodes(), packedCodes);
  DecodePass<Code>(packedCodes, start, std::span(decoded).first(count));
}

}  // namespace velbrin
