#include "codec/CodeFourBit.h"

#include "codec/CodeRun.h"
#include "codec/FourBitCode.h"

namespace velbrin {

void CodeFourBit(const SampleBuffer& input, SampleBuffer& packed, SampleBuffer& decoded,
                 std::uint32_t count) {
  CodeRun<FourBitCode>(input, packed, decoded, count);
}

}  // namespace velbrin
