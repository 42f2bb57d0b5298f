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
SamplerChunkLoop ConvertedLoop(std::span<const std::uint8_t> file,
                               const SourceConversion& conversion) {
  SamplerChunkLoop sampler = ReadSampleLoop(file);
  const std::uint64_t rate = conversion.sampleRate;
  if (!sampler.loop || rate == 0) {
    return sampler;
  }
  const auto atPlaybackRate = [rate](std::uint32_t position) {
    return static_cast<std::uint32_t>((std::uint64_t{position} * kPlaybackRate + rate / 2) / rate);
  };
  sampler.loop = SampleLoop{atPlaybackRate(sampler.loop->start), atPlaybackRate(sampler.loop->end)};
  return sampler;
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
    SamplerChunkLoop sampler = ConvertedLoop(file, *converted->conversion);
    converted->loop = sampler.loop;
    converted->loopProblem = std::move(sampler.problem);
  }
  return *std::move(converted);
}

}  // namespace velbrin
