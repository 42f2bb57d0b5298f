#include "codec/CodeClip.h"

#include "codec/CodeFourBit.h"
#include "codec/CodeTwoBit.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "codec/CodeRun.h"
#include "codec/PlaybackInterpolation.h"
#include "codec/TicksError.h"

namespace velbrin {
namespace {

void CodeClipAs(std::span<const std::uint8_t> samples, const CodingChoice& choice, CodedClip& clip,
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

}  // namespace

void CodeClip(std::span<const std::uint8_t> samples, const CodingChoice& choice, CodedClip& clip,
              std::span<const float> levels, TickRecording ticks) {
  if (!ChoosesFilterOnTicks(choice, ticks)) {
    CodeClipAs(samples, choice, clip, levels, ticks);
    return;
  }
  // Both ways, weighed on the ticks; a tie keeps the plain clip.
  CodingChoice way = choice;
  way.filter = PostFilterChoice::Off;
  auto plain = std::make_unique<CodedClip>();
  CodeClipAs(samples, way, *plain, levels, ticks);
  way.filter = PostFilterChoice::On;
  CodeClipAs(samples, way, clip, levels, ticks);
  if (TicksError(plain->Decoded(), ticks) <= TicksError(clip.Decoded(), ticks)) {
    clip = *plain;
  }
}

}  // namespace velbrin
