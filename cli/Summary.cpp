#include "cli/Summary.h"

#include <cmath>

#include "cli/ShownName.h"
#include "job/EncoderNames.h"
#include "job/RatioNames.h"
#include "job/SignalToNoise.h"

namespace velbrin::cli {

std::string FormatEncoder(Encoder encoder) {
  return encoder == Encoder::Standard ? "" : " " + std::string(EncoderName(encoder)) + " encoder";
}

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

std::string FilterNote(std::optional<PostFilter> filter) {
  if (!filter) {
    return "";
  }
  return *filter == PostFilter::TwoTap ? ", two-tap post filter" : ", no post filter";
}

std::string RateNote(CodingRate rate) {
  if (rate == CodingRate::Full) {
    return "";
  }
  return ", coded at " + std::to_string(SamplesPerSecond(rate)) + "/s";
}

std::string FormatPredictor(std::uint8_t value) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  return {'0', 'x', kDigits[value >> 4], kDigits[value & 0x0f]};
}

std::string FormatConversion(const std::optional<SourceConversion>& conversion) {
  return conversion ? " (converted from " + conversion->source + ")" : "";
}

std::string FormatDecibels(double decibels) {
  return DecibelText(decibels);
}

std::string FormatShaping(const ShapingReport& shaping) {
  std::string text;
  if (shaping.Trimmed() > 0) {
    text += ", trimmed " + std::to_string(shaping.Trimmed()) + " samples (" +
            std::to_string(shaping.leadingTrimmed) + " leading, " +
            std::to_string(shaping.trailingTrimmed) + " trailing)";
  }
  if (shaping.onlySilence) {
    text += ", nothing but silence, not trimmed";
  }
  if (shaping.gain) {
    text += ", normalized by +" + FormatDecibels(20 * std::log10(*shaping.gain)) + " dB";
  }
  return text;
}

std::string FormatSignalToNoise(double eightBitDb, std::optional<double> recordingDb) {
  if (!recordingDb) {
    return "SNR " + FormatDecibels(eightBitDb) + " dB";
  }
  return "SNR " + FormatDecibels(*recordingDb) + " dB against the recording (" +
         FormatDecibels(eightBitDb) + " dB against the 8-bit samples)";
}

std::string FormatSummary(const std::filesystem::path& wavPath, const RunOutcome& outcome) {
  return ShownName(wavPath.string()) + ": " + Counted(outcome.sampleCount, "sample") +
         FormatConversion(outcome.conversion) + FormatShaping(outcome.shaping) + ", " +
         std::string(RatioName(outcome.ratio)) + FormatEncoder(outcome.encoder) +
         FilterNote(outcome.filter) + RateNote(outcome.rate) + ", valpred " +
         FormatPredictor(outcome.valpredInitial) + ", " +
         FormatSignalToNoise(outcome.signalToNoiseDb, outcome.recordingSignalToNoiseDb) +
         ", wrote" + FormatWrittenFiles(outcome.outputs) + "\n";
}

}  // namespace velbrin::cli
