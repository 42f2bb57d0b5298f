#include "codec/LongCodedClip.h"

#include "codec/CodeRun.h"
#include "codec/FourBitCode.h"
#include "codec/OptimalCodes.h"
#include "codec/TwoBitCode.h"

namespace velbrin {
namespace {

template <AdpcmCode Code>
LongCodedClip CodeWith(std::span<const std::uint8_t> samples, const CodingChoice& choice,
                       OptimalSearch search) {
  LongCodedClip clip;
  clip.ratio = choice.ratio;
  clip.packed.resize(CodePacking<Code>::PackedSize(samples.size()));
  clip.decoded.resize(samples.size());
  // The codes are only a step on the way to the packed bytes.
  std::vector<std::uint8_t> codes(samples.size());
  clip.valpredInitial = CodeInto<Code>(samples, choice.debug, choice.encoder, search,
                                       {codes, clip.packed, clip.decoded});
  return clip;
}

}  // namespace

LongCodedClip CodeLongClip(std::span<const std::uint8_t> samples, const CodingChoice& choice) {
  if (choice.ratio == RatioMode::TwoBit) {
    return CodeWith<TwoBitCode>(samples, choice, OptimalTwoBitCodes);
  }
  return CodeWith<FourBitCode>(samples, choice, OptimalFourBitCodes);
}

}  // namespace velbrin
