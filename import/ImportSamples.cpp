#include "import/ImportSamples.h"

#include "wav/ReadWavSamples.h"

namespace velbrin {

WavReadResult ImportSamples(SampleBuffer& samples, const std::filesystem::path& path) {
  return ReadWavSamples(samples, path);
}

}  // namespace velbrin
