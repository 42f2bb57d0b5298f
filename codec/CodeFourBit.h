#pragma once

#include <cstdint>

#include "codec/ConversionRun.h"

namespace velbrin {

// Encodes the first `count` input samples into 4-bit codes, two per packed byte (earlier sample
// in the high nibble), then decodes them again as a player would.
//
// Requires count <= kSampleBufferSize. Reads SharedRun().debugOption; writes
// SharedRun().valpredInitial, SharedCodes()[0, count), packed[0, (count + 1) / 2) and
// decoded[0, count). Touches no other byte.
void CodeFourBit(const SampleBuffer& input, SampleBuffer& packed, SampleBuffer& decoded,
                 std::uint32_t count);

}  // namespace velbrin
