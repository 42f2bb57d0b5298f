#include "import/ImportSamples.h"

#include <optional>

#include "import/ConvertRecording.h"
#include "import/NeedsConversion.h"
#include "wav/ReadWavSamples.h"

namespace velbrin {

WavReadResult ImportSamples(SampleBuffer& samples, const std::filesystem::path& path) {
  WavReadResult read = ReadWavSamples(samples, path);
  if (!NeedsConversion(read)) {
    return read;
  }
  std::optional<WavReadResult> converted = ConvertRecording(samples, path);
  if (!converted) {
    return read;  // libsndfile cannot read it either: the reader's message says what is wrong
  }
  converted->format = read.format;
  return *std::move(converted);
}

}  // namespace velbrin
