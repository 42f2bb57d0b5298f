#include "codec/CodeTwoBit.h"

#include "codec/CodeRun.h"
#include "codec/OptimalCodes.h"
#include "codec/TwoBitCode.h"

namespace velbrin {

void CodeTwoBit(std::span<const std::uint8_t> samples, bool debug, CodedClip& clip, Encoder encoder,
                std::span<const float> levels, PostFilterChoice filter, TickTargets tickTargets) {
  clip.ratio = RatioMode::TwoBit;
  const OptimalSearch search{OptimalTwoBitCodes, CloserOptimalTwoBitCodes, TickTwoBitCodes};
  if (!tickTargets.ticks.empty() && encoder == Encoder::Optimal &&
      filter == PostFilterChoice::Off) {
    CodeRunForTicks<TwoBitCode>(samples, tickTargets, debug, search, clip);
    return;
  }
  CodeRun<TwoBitCode>(samples, levels, debug, encoder, filter, search, clip);
}

}  // namespace velbrin
