#pragma once

#include <cstdint>

#include "codec/ConversionRun.h"

namespace velbrin {

// Encodes the first `count` input samples into 4-bit codes, two per packed byte (earlier sample
// in the high nibble), then decodes them again as a player would.
//
// Requires count <= kSampleBufferSize. Reads SharedRun().debugOption; writes
// SharedRun().valpredInitial, SharedCodes()[0, count), packed[0, (count + 1) / 2) and
// decoded[0, count). Touches no other byte and reads only input[0, count). The start predictor
// is (128 - |x1 - x0|) mod 256 over the first two samples with the debug option set, the same from
// 0 with it clear; a run of one sample or none starts from that base.
void CodeFourBit(const SampleBuffer& input, SampleBuffer& packed, SampleBuffer& decoded,
                 std::uint32_t count);

}  // namespace velbrin
