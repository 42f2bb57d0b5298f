#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "codec/SampleBuffer.h"
#include "wav/WavReadResult.h"

namespace velbrin {

// The refusal of a recording that holds more samples than `longest`, what a run takes, once
// converted to 8000/s, in the form of the WAV reader's own refusal.
WavReadResult ConvertedTooLong(std::uint64_t sampleCount, std::size_t longest = kSampleBufferSize);

// The refusal of a WAV format that neither the reader nor libsndfile reads, `description` saying
// what it is ("64-bit, 3 channels, 8000 Hz"), with what the importer converts.
platform::Message UnconvertibleWavFormat(std::string_view description);

// The warning that `clipped` samples lay beyond the 8-bit range in a conversion.
platform::Message ClippedWarning(std::uint32_t clipped);

}  // namespace velbrin
