#pragma once

#include <filesystem>
#include <optional>

#include "codec/ConversionRun.h"
#include "wav/WavReadResult.h"

namespace velbrin {

// Decodes any recording libsndfile reads, mixes its channels down to their average, resamples it
// to 8000/s and quantises it to unsigned 8 bits into `samples`. The result's note says what the
// recording was; a warning counts the samples that clipped. Refuses, like the WAV reader, more
// samples than a run takes, counted after conversion. Nothing when libsndfile cannot open the file.
std::optional<WavReadResult> ConvertRecording(SampleBuffer& samples,
                                              const std::filesystem::path& path);

}  // namespace velbrin
