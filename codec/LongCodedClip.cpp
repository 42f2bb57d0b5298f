#include "codec/LongCodedClip.h"

#include "codec/CodeRun.h"
#include "codec/FourBitCode.h"
#include "codec/OptimalCodes.h"
#include "codec/TwoBitCode.h"

namespace velbrin {
namespace {

template <AdpcmCode Code>
LongCodedClip CodeWith(std::span<const std::uint8_t> samples, std::span<const float> levels,
                       const CodingChoice& choice, OptimalSearch search) {
  LongCodedClip clip;
  clip.ratio = choice.ratio;
  clip.packed.resize(CodePacking<Code>::PackedSize(samples.size()));
  clip.decoded.resize(samples.size());
  // The codes are only a step on the way to the packed bytes.
  std::vector<std::uint8_t> codes(samples.size());
  const CodingOutcome outcome =
      CodeInto<Code>(samples, levels, choice.debug, choice.encoder, choice.filter, search,
                     {codes, clip.packed, clip.decoded});
  clip.valpredInitial = outcome.startPredictor;
  clip.filter = outcome.filter;
  return clip;
}

}  // namespace

LongCodedClip CodeLongClip(std::span<const std::uint8_t> samples, const CodingChoice& choice,
                           std::span<const float> levels) {
  if (choice.ratio == RatioMode::TwoBit) {
    return CodeWith<TwoBitCode>(samples, levels, choice,
                                {OptimalTwoBitCodes, CloserOptimalTwoBitCodes});
  }
  return CodeWith<FourBitCode>(samples, levels, choice,
                               {OptimalFourBitCodes, CloserOptimalFourBitCodes});
}

}  // namespace velbrin
