#pragma once

#include <filesystem>

#include "codec/SampleBuffer.h"
#include "wav/WavReadResult.h"

namespace velbrin {

// Reads any recording the importer knows into `samples`. An unsigned 8-bit mono PCM WAV at
// 8000 samples/s goes through ReadWavSamples unchanged, byte for byte; anything else is decoded,
// mixed down to mono, resampled to 8000/s and dithered to unsigned 8 bits, and the result's
// notes say what was converted. A SampleReader for RunConversion.
WavReadResult ImportSamples(SampleBuffer& samples, const std::filesystem::path& path);

}  // namespace velbrin
