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
  const std::vector<FineLevel> halfRateTicks = choice.rate == CodingRate::Half
                                                   ? SearchTargets(ticks.samples, ticks.levels)
                                                   : std::vector<FineLevel>{};
  if (choice.ratio == RatioMode::TwoBit) {
    CodeTwoBit(samples, choice.debug, clip, choice.encoder, levels, choice.filter, halfRateTicks);
  } else {
    CodeFourBit(samples, choice.debug, clip, choice.encoder, levels, choice.filter, halfRateTicks);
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
