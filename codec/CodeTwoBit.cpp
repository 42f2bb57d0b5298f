#include "codec/CodeTwoBit.h"

#include "codec/CodeRun.h"
#include "codec/OptimalCodes.h"
#include "codec/TwoBitCode.h"

namespace velbrin {

void CodeTwoBit(std::span<const std::uint8_t> samples, bool debug, CodedClip& clip, Encoder encoder,
                std::span<const float> levels, PostFilterChoice filter) {
  clip.ratio = RatioMode::TwoBit;
  CodeRun<TwoBitCode>(samples, levels, debug, encoder, filter,
                      {OptimalTwoBitCodes, CloserOptimalTwoBitCodes}, clip);
}

}  // namespace velbrin
