#include "codec/CodeFourBit.h"

#include "codec/CodeRun.h"
#include "codec/FourBitCode.h"
#include "codec/OptimalCodes.h"

namespace velbrin {

void CodeFourBit(std::span<const std::uint8_t> samples, bool debug, CodedClip& clip,
                 Encoder encoder, std::span<const float> levels, PostFilterChoice filter) {
  clip.ratio = RatioMode::FourBit;
  CodeRun<FourBitCode>(samples, levels, debug, encoder, filter,
                       {OptimalFourBitCodes, CloserOptimalFourBitCodes}, clip);
}

}  // namespace velbrin
