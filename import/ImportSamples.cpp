#include "import/ImportSamples.h"

#include <optional>
#include <variant>

#include "import/ConvertRecording.h"
#include "import/NeedsConversion.h"
#include "wav/ReadWavSamples.h"

namespace velbrin {

WavReadResult ImportSamples(std::span<std::uint8_t> samples, const std::filesystem::path& path) {
  auto loaded = LoadRecording(path);
  if (auto* refused = std::get_if<WavReadResult>(&loaded)) {
    return *std::move(refused);
  }
  return ImportSampleBytes(std::get<platform::FileBytes>(loaded), samples);
}

WavReadResult ImportSampleBytes(std::span<const std::uint8_t> file,
                                std::span<std::uint8_t> samples) {
  WavReadResult read = ParseWavSamples(file, samples);
  if (!NeedsConversion(read)) {
    return read;
  }
  std::optional<WavReadResult> converted = ConvertRecording(file, samples);
  if (!converted) {
    return read;  // libsndfile cannot read it either: the reader's message says what is wrong
  }
  converted->format = read.format;
  return *std::move(converted);
}

}  // namespace velbrin
