#include "codec/CodeFourBit.h"

namespace velbrin {

void CodeFourBit(const SampleBuffer&, SampleBuffer&, SampleBuffer&, std::uint32_t) {}

}  // namespace velbrin
