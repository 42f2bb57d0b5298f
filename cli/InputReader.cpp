#include "cli/InputReader.h"

#include <unistd.h>

#include <optional>
#include <variant>

#include "cli/StandardInput.h"
#include "platform/ComposeMessage.h"
#include "platform/ReadFileBytes.h"
#include "wav/ReadWavSamples.h"

#ifdef VELBRIN_CLI_WITH_IMPORTER
#include <string>
#include <utility>

#include "cli/ImporterModule.h"
#include "import/NeedsConversion.h"
#include "platform/TextEncoding.h"
#endif

namespace velbrin::cli {
namespace {

using Loaded = std::variant<platform::FileBytes, WavReadResult>;

// The recording's bytes, read once from one descriptor: standard input for "-", the named file
// (which may be a FIFO or /dev/stdin) otherwise.
Loaded LoadInput(const std::filesystem::path& wavPath) {
  if (IsStandardInput(wavPath)) {
    return AcceptRecording(platform::ReadDescriptorBytes(STDIN_FILENO, kLargestRecordingFile));
  }
  return LoadRecording(wavPath);
}

WavReadResult ReadPlain(std::span<std::uint8_t> samples, const std::filesystem::path& wavPath) {
  Loaded loaded = LoadInput(wavPath);
  if (auto* refused = std::get_if<WavReadResult>(&loaded)) {
    return *std::move(refused);
  }
  return ParseWavSamples(std::get<platform::FileBytes>(loaded), samples);
}

#ifdef VELBRIN_CLI_WITH_IMPORTER

// The reader's own refusal says what the file is; the loader's text says why it stays so.
WavReadResult RefuseUnconverted(WavReadResult read, const std::string& failure) {
  if (read.ok()) {
    read.error = WavError::UnsupportedFormat;
    read.message = platform::Compose("采样率为 {0} Hz", {read.format.sampleRate});
  }
  read.message = platform::Compose("{0}; 无法载入格式转换模块: {1}",
                                   {read.message, platform::VerbatimText{failure}});
  read.sampleCount = 0;
  read.warnings.clear();
  return read;
}

// A plain unsigned 8-bit mono WAV at 8000/s is taken as the reader leaves it; only another
// recording loads the importer, with libsndfile and libsoxr behind it, and hands it the bytes
// already read.
WavReadResult ReadOrImport(std::span<std::uint8_t> samples, const std::filesystem::path& wavPath) {
  Loaded loaded = LoadInput(wavPath);
  if (auto* refused = std::get_if<WavReadResult>(&loaded)) {
    return *std::move(refused);
  }
  const platform::FileBytes& file = std::get<platform::FileBytes>(loaded);
  WavReadResult read = ParseWavSamples(file, samples);
  if (!NeedsConversion(read)) {
    return read;
  }
  const ImporterModule& importer = ImporterModule::Load();
  if (!importer.loaded()) {
    return RefuseUnconverted(std::move(read), importer.failure());
  }
  return importer.Import(samples, file);
}
#endif

}  // namespace

SampleReader ChooseReader([[maybe_unused]] const CliOptions& options) {
#ifdef VELBRIN_CLI_WITH_IMPORTER
  if (options.convert) {
    return ReadOrImport;
  }
#endif
  return ReadPlain;
}

RateConverter ChooseRateConverter() {
#ifdef VELBRIN_CLI_WITH_IMPORTER
  return [](std::span<const float> levels, std::uint32_t samplesPerSecond) {
    return ImporterModule::Load().LowerRate(levels, samplesPerSecond);
  };
#else
  return {};
#endif
}

bool ConvertsRecordings() {
#ifdef VELBRIN_CLI_WITH_IMPORTER
  return true;
#else
  return false;
#endif
}

}  // namespace velbrin::cli
