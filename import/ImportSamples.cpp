#include "import/ImportSamples.h"

#include <optional>

#include "import/ConvertRecording.h"
#include "import/MappedFile.h"
#include "import/NeedsConversion.h"
#include "wav/ReadWavSamples.h"

namespace velbrin {

WavReadResult ImportSamples(SampleBuffer& samples, const std::filesystem::path& path) {
  std::optional<MappedFile> file = MappedFile::Open(path);
  if (!file) {
    // Not a regular file, or one that cannot be opened: the WAV reader alone, in its own words.
    return ReadWavSamples(samples, path);
  }
  WavReadResult read = ParseWavSamples(file->bytes(), samples);
  if (!NeedsConversion(read)) {
    return read;
  }
  std::optional<WavReadResult> converted = ConvertRecording(file->bytes(), samples);
  if (!converted) {
    return read;  // libsndfile cannot read it either: the reader's message says what is wrong
  }
  converted->format = read.format;
  return *std::move(converted);
}

}  // namespace velbrin
