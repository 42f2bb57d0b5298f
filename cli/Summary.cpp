#include "cli/Summary.h"

#include <array>
#include <charconv>
#include <cmath>

#include "cli/EncoderNames.h"
#include "cli/RatioNames.h"
#include "cli/ShownName.h"

namespace velbrin::cli {
namespace {

// The standard encoder goes unsaid, as it always did; the optimal one is named.
std::string EncoderNote(const RunOutcome& outcome) {
  return outcome.encoder == Encoder::Standard
             ? ""
             : " " + std::string(EncoderName(outcome.encoder)) + " encoder";
}

}  // namespace

std::string Counted(std::uint64_t count, std::string_view noun) {
  return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

std::string FormatWrittenFiles(std::span<const OutputResult> outputs) {
  std::string files;
  for (const OutputResult& output : outputs) {
    if (output.written) {
      files += " " + ShownName(output.file.lexically_normal().string());
    }
  }
  return files.empty() ? " nothing" : files;
}

std::string FormatPredictor(std::uint8_t value) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  return {'0', 'x', kDigits[value >> 4], kDigits[value & 0x0f]};
}

std::string FormatConversion(const std::optional<SourceConversion>& conversion) {
  return conversion ? " (converted from " + conversion->source + ")" : "";
}

std::string FormatDecibels(double decibels) {
  if (std::isinf(decibels)) {
    return decibels > 0 ? "inf" : "-inf";
  }
  constexpr int kDecimals = 2;
  std::array<char, 64> text{};
  auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), decibels,
                                    std::chars_format::fixed, kDecimals);
  return error == std::errc() ? std::string(text.data(), end) : "nan";
}

std::string FormatSummary(const std::filesystem::path& wavPath, const RunOutcome& outcome) {
  return ShownName(wavPath.string()) + ": " + Counted(outcome.sampleCount, "sample") +
         FormatConversion(outcome.conversion) + ", " + std::string(RatioName(outcome.ratio)) +
         EncoderNote(outcome) + ", valpred " + FormatPredictor(outcome.valpredInitial) + ", SNR " +
         FormatDecibels(outcome.signalToNoiseDb) + " dB, wrote" +
         FormatWrittenFiles(outcome.outputs) + "\n";
}

}  // namespace velbrin::cli
