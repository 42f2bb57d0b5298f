#include "import/ImportSamples.h"

#include <optional>
#include <string>
#include <variant>

#include "import/ConversionMessages.h"
#include "import/ConvertRecording.h"
#include "import/NeedsConversion.h"
#include "wav/ReadSampleLoop.h"
#include "wav/ReadWavSamples.h"

namespace velbrin {
namespace {

// A WAV's loop in the converted samples: its positions taken from the file's rate to the
// playback rate, to the nearest sample.
std::optional<SampleLoop> ConvertedLoop(std::span<const std::uint8_t> file,
                                        const SourceConversion& conversion) {
  const std::optional<SampleLoop> loop = ReadSampleLoop(file);
  const std::uint64_t rate = conversion.sampleRate;
  if (!loop || rate == 0) {
    return loop;
  }
  const auto atPlaybackRate = [rate](std::uint32_t position) {
    return static_cast<std::uint32_t>((std::uint64_t{position} * kPlaybackRate + rate / 2) / rate);
  };
  return SampleLoop{atPlaybackRate(loop->start), atPlaybackRate(loop->end)};
}

}  // namespace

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
    // libsndfile cannot read it either: the reader's message says what is wrong, but a format's
    // refusal names only what the reader takes alone.
    if (read.error == WavError::UnsupportedFormat) {
      if (const std::optional<std::string> format = DescribeWavFormat(file)) {
        read.message = UnconvertibleWavFormat(*format);
      }
    }
    return read;
  }
  converted->format = read.format;
  if (converted->conversion) {
    converted->loop = ConvertedLoop(file, *converted->conversion);
  }
  return *std::move(converted);
}

}  // namespace velbrin
