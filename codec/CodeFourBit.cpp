#include "codec/CodeFourBit.h"

#include "codec/CodeRun.h"
#include "codec/FourBitCode.h"

namespace velbrin {

void CodeFourBit(std::span<const std::uint8_t> samples, bool debug, CodedClip& clip) {
  clip.ratio = RatioMode::FourBit;
  CodeRun<FourBitCode>(samples, debug, clip);
}

}  // namespace velbrin
