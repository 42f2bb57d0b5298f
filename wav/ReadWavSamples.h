#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "codec/ConversionRun.h"
#include "wav/WavReadResult.h"

namespace velbrin {

// Walks a RIFF/WAVE file held in memory and copies its unsigned 8-bit mono samples to the start
// of `samples`. On an error nothing of `samples` is guaranteed and sampleCount is 0.
WavReadResult ParseWavSamples(std::span<const std::uint8_t> file, SampleBuffer& samples);

// Reads the file at `path` and parses it as above.
WavReadResult ReadWavSamples(SampleBuffer& samples, const std::filesystem::path& path);

}  // namespace velbrin
