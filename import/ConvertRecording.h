#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "wav/WavReadResult.h"

namespace velbrin {

// Decodes a recording held in memory, in any format libsndfile reads, mixes its channels down to
// their average, resamples it to 8000/s and quantises it to unsigned 8 bits into `samples`. The
// result's note says what the recording was, and its levels what the samples were before their
// rounding to 8 bits; a warning counts the samples that clipped. Refuses, like the WAV reader,
// more samples than `samples` holds, counted after conversion. Nothing when
// libsndfile cannot open the recording.
std::optional<WavReadResult> ConvertRecording(std::span<const std::uint8_t> file,
                                              std::span<std::uint8_t> samples);

}  // namespace velbrin
