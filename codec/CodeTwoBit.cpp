#include "codec/CodeTwoBit.h"

#include "codec/CodeRun.h"
#include "codec/TwoBitCode.h"

namespace velbrin {

void CodeTwoBit(std::span<const std::uint8_t> samples, bool debug, CodedClip& clip) {
  clip.ratio = RatioMode::TwoBit;
  CodeRun<TwoBitCode>(samples, debug, clip);
}

}  // namespace velbrin
