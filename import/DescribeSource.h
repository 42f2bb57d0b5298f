#pragma once

#include <cstdint>
#include <string>

#include "import/SoundFile.h"

namespace velbrin {

// What a recording was before conversion, in plain ASCII for the completion message: "16-bit,
// 2 channels, 44100 Hz" for a WAV file; other containers and compressed encodings are named
// ("FLAC 24-bit, 1 channel, 48000 Hz", "Vorbis, 2 channels, 44100 Hz").
std::string DescribeSource(const SourceFormat& source);

// The bits of one stored sample of an uncompressed encoding; 0 for a compressed one.
std::uint32_t SourceBits(const SourceFormat& source);

// Whether the samples are unsigned or signed 8-bit PCM, which the codecs take without requantising.
bool IsEightBitPcm(const SourceFormat& source);

}  // namespace velbrin
