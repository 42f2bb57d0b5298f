#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "job/RunConversion.h"
#include "job/RunSettings.h"
#include "wav/ReadWavSamples.h"

namespace velbrin::fuzz {

// How the conversion target reads its input, shared with the test that replays the corpus: the
// first byte picks the ratio (bit 0) and the "bebug" box (bit 1), the rest is the WAV file.
struct ConversionInput {
  RunSettings settings;
  std::span<const std::uint8_t> wav;
};

inline constexpr std::string_view kFuzzBaseName = "fuzz";

// Every output ticked, written into `folder` under kFuzzBaseName; nothing for empty input.
inline std::optional<ConversionInput> SplitConversionInput(std::span<const std::uint8_t> bytes,
                                                           const std::filesystem::path& folder) {
  if (bytes.empty()) {
    return std::nullopt;
  }
  ConversionInput input;
  RunSettings& settings = input.settings;
  settings.baseName = platform::FileText::Gbk(std::string(kFuzzBaseName));
  settings.outputFolder = folder;
  settings.ratio = (bytes[0] & 1) != 0 ? RatioMode::TwoBit : RatioMode::FourBit;
  settings.debug = ((bytes[0] >> 1) & 1) != 0;
  settings.outputs = OutputSet::All();
  input.wav = bytes.subspan(1);
  return input;
}

// One whole run with the input's bytes in place of the WAV file.
inline RunOutcome RunOnBytes(const ConversionInput& input, platform::MessageSink& sink) {
  auto reader = [wav = input.wav](std::span<std::uint8_t> samples, const std::filesystem::path&) {
    return ParseWavSamples(wav, samples);
  };
  return RunConversion(input.settings, sink, reader);
}

}  // namespace velbrin::fuzz
