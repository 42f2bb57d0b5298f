#include "codec/CodeTwoBit.h"

#include "codec/CodeRun.h"
#include "codec/TwoBitCode.h"

namespace velbrin {

void CodeTwoBit(const SampleBuffer& input, SampleBuffer& packed, SampleBuffer& decoded,
                std::uint32_t count) {
  CodeRun<TwoBitCode>(input, packed, decoded, count);
}

}  // namespace velbrin
