#include "codec/LongCodedClip.h"

#include "codec/CodeRun.h"
#include "codec/FourBitCode.h"
#include "codec/OptimalCodes.h"
#include "codec/PlaybackInterpolation.h"
#include "codec/TicksError.h"
#include "codec/TwoBitCode.h"

namespace velbrin {
namespace {

// Whether `choice` aims at the player's ticks of `ticks` (CodeClip.h).
bool AimsAtTicks(const CodingChoice& choice, TickRecording ticks) {
  return choice.rate != CodingRate::Full && choice.encoder == Encoder::Optimal &&
         choice.filter == PostFilterChoice::Off && !ticks.samples.empty();
}

template <AdpcmCode Code>
LongCodedClip CodeWith(std::span<const std::uint8_t> samples, std::span<const float> levels,
                       const CodingChoice& choice, OptimalSearch search, TickRecording ticks) {
  LongCodedClip clip;
  clip.ratio = choice.ratio;
  clip.packed.resize(CodePacking<Code>::PackedSize(samples.size()));
  clip.decoded.resize(samples.size());
  // The codes are only a step on the way to the packed bytes.
  std::vector<std::uint8_t> codes(samples.size());
  const CodingBuffers buffers{codes, clip.packed, clip.decoded};
  if (AimsAtTicks(choice, ticks)) {
    const std::vector<FineLevel> targets = SearchTargets(ticks.samples, ticks.levels);
    clip.valpredInitial =
        CodeForTicks<Code>(samples, {choice.rate, targets}, choice.debug, search, buffers);
    clip.filter = PostFilter::Off;
    return clip;
  }
  const CodingOutcome outcome =
      CodeInto<Code>(samples, levels, choice.debug, choice.encoder, choice.filter, search, buffers);
  clip.valpredInitial = outcome.startPredictor;
  clip.filter = outcome.filter;
  return clip;
}

LongCodedClip CodeLongClipAs(std::span<const std::uint8_t> samples, const CodingChoice& choice,
                             std::span<const float> levels, TickRecording ticks) {
  if (choice.ratio == RatioMode::TwoBit) {
    return CodeWith<TwoBitCode>(samples, levels, choice,
                                {OptimalTwoBitCodes, CloserOptimalTwoBitCodes, TickTwoBitCodes},
                                ticks);
  }
  return CodeWith<FourBitCode>(samples, levels, choice,
                               {OptimalFourBitCodes, CloserOptimalFourBitCodes, TickFourBitCodes},
                               ticks);
}

}  // namespace

LongCodedClip CodeLongClip(std::span<const std::uint8_t> samples, const CodingChoice& choice,
                           std::span<const float> levels, TickRecording ticks) {
  if (!ChoosesFilterOnTicks(choice, ticks)) {
    return CodeLongClipAs(samples, choice, levels, ticks);
  }
  // Both ways, weighed on the ticks as CodeClip weighs them; a tie keeps the plain clip.
  CodingChoice way = choice;
  way.filter = PostFilterChoice::Off;
  LongCodedClip plain = CodeLongClipAs(samples, way, levels, ticks);
  way.filter = PostFilterChoice::On;
  LongCodedClip filtered = CodeLongClipAs(samples, way, levels, ticks);
  const bool keepsPlain = TicksError(Played(choice.rate, plain.decoded), ticks) <=
                          TicksError(Played(choice.rate, filtered.decoded), ticks);
  return keepsPlain ? plain : filtered;
}

}  // namespace velbrin
