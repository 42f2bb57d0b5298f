#include "codec/CodeTwoBit.h"

namespace velbrin {

void CodeTwoBit(const SampleBuffer&, SampleBuffer&, SampleBuffer&, std::uint32_t) {}

}  // namespace velbrin
