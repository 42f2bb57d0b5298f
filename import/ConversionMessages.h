#pragma once

#include <cstdint>
#include <string>

#include "wav/WavReadResult.h"

namespace velbrin {

// The refusal of a recording that holds more samples than a run takes once converted to 8000/s,
// in the form of the WAV reader's own refusal.
WavReadResult ConvertedTooLong(std::uint64_t sampleCount);

// The warning that `clipped` samples lay beyond the 8-bit range in a conversion. GBK.
std::string ClippedWarning(std::uint32_t clipped);

}  // namespace velbrin
