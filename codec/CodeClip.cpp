#include "codec/CodeClip.h"

#include "codec/CodeFourBit.h"
#include "codec/CodeTwoBit.h"

namespace velbrin {

void CodeClip(std::span<const std::uint8_t> samples, const CodingChoice& choice, CodedClip& clip,
              std::span<const float> levels) {
  if (choice.ratio == RatioMode::TwoBit) {
    CodeTwoBit(samples, choice.debug, clip, choice.encoder, levels, choice.filter);
  } else {
    CodeFourBit(samples, choice.debug, clip, choice.encoder, levels, choice.filter);
  }
}

}  // namespace velbrin
