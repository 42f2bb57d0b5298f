#include "codec/CodeClip.h"

#include "codec/CodeFourBit.h"
#include "codec/CodeTwoBit.h"

#include <algorithm>
#include <vector>

#include "codec/CodeRun.h"
#include "codec/PlaybackInterpolation.h"

namespace velbrin {

void CodeClip(std::span<const std::uint8_t> samples, const CodingChoice& choice, CodedClip& clip,
              std::span<const float> levels, TickRecording ticks) {
  const std::vector<FineLevel> targets = choice.rate != CodingRate::Full
                                             ? SearchTargets(ticks.samples, ticks.levels)
                                             : std::vector<FineLevel>{};
  const TickTargets tickTargets{choice.rate, targets};
  if (choice.ratio == RatioMode::TwoBit) {
    CodeTwoBit(samples, choice.debug, clip, choice.encoder, levels, choice.filter, tickTargets);
  } else {
    CodeFourBit(samples, choice.debug, clip, choice.encoder, levels, choice.filter, tickTargets);
  }
  if (choice.rate == CodingRate::Full) {
    return;
  }
  const std::vector<std::uint8_t> coded(clip.decoded.begin(), clip.decoded.begin() + clip.count);
  clip.rate = choice.rate;
  clip.playedCount = static_cast<std::uint32_t>(PlayedCount(clip.count, choice.rate));
  InterpolateToPlayback(choice.rate, coded, std::span(clip.decoded).first(clip.playedCount));
}

}  // namespace velbrin
