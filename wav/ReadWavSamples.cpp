#include "wav/ReadWavSamples.h"

namespace velbrin {

WavReadResult ParseWavSamples(std::span<const std::uint8_t>, SampleBuffer&) { return {}; }

WavReadResult ReadWavSamples(SampleBuffer& samples, const std::filesystem::path&) {
  return ParseWavSamples({}, samples);
}

}  // namespace velbrin
