#include "codec/CodeFourBit.h"

#include "codec/CodeRun.h"
#include "codec/FourBitCode.h"
#include "codec/OptimalCodes.h"

namespace velbrin {

void CodeFourBit(std::span<const std::uint8_t> samples, bool debug, CodedClip& clip,
                 Encoder encoder, std::span<const float> levels, PostFilterChoice filter,
                 TickTargets tickTargets) {
  clip.ratio = RatioMode::FourBit;
  const OptimalSearch search{OptimalFourBitCodes, CloserOptimalFourBitCodes, TickFourBitCodes};
  if (!tickTargets.ticks.empty() && encoder == Encoder::Optimal &&
      filter == PostFilterChoice::Off) {
    CodeRunForTicks<FourBitCode>(samples, tickTargets, debug, search, clip);
    return;
  }
  CodeRun<FourBitCode>(samples, levels, debug, encoder, filter, search, clip);
}

}  // namespace velbrin
