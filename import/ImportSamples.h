#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "wav/WavReadResult.h"

namespace velbrin {

// Reads any recording the importer knows into `samples`, refusing more samples than it holds. An
// unsigned 8-bit mono PCM WAV at 8000 samples/s goes through ReadWavSamples unchanged, byte for
// byte; anything else is decoded, mixed down to mono, resampled to 8000/s and dithered to unsigned
// 8 bits, and the result's conversion says what was converted. A SampleReader for RunConversion.
WavReadResult ImportSamples(std::span<std::uint8_t> samples, const std::filesystem::path& path);

// The same on a recording's bytes held in memory (read once, from a file, a FIFO or a pipe);
// libsndfile reads them through its virtual I/O, never from the file again.
WavReadResult ImportSampleBytes(std::span<const std::uint8_t> file,
                                std::span<std::uint8_t> samples);

}  // namespace velbrin
