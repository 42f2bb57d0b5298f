#include "cli/Summary.h"

#include <cmath>

#include "cli/ConsoleText.h"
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

platform::Message SummaryLine(const std::vector<SummaryPart>& parts) {
  std::string layout;
  std::vector<platform::MessageArgument> arguments;
  for (const SummaryPart& part : parts) {
    layout += "{" + std::to_string(arguments.size()) + "}";
    if (const auto* path = std::get_if<std::filesystem::path>(&part)) {
      arguments.push_back(platform::MessageArgument::Path(*path));
    } else {
      arguments.emplace_back(platform::VerbatimText{std::get<std::string>(part)});
    }
  }
  return platform::Message::Layout(layout + "\n", std::move(arguments));
}

void AddWrittenFiles(std::span<const OutputResult> outputs, std::vector<SummaryPart>& parts) {
  bool any = false;
  for (const OutputResult& output : outputs) {
    if (output.written) {
      parts.emplace_back(std::string(" "));
      parts.emplace_back(output.file.lexically_normal());
      any = true;
    }
  }
  if (!any) {
    parts.emplace_back(std::string(" nothing"));
  }
}

std::string FilterNote(std::optional<PostFilter> filter) {
  if (!filter) {
    return "";
  }
  return *filter == PostFilter::TwoTap ? ", two-tap post filter" : ", no post filter";
}

std::string RateNote(CodingRate rate, Encoder encoder, std::optional<PostFilter> filter) {
  if (rate == CodingRate::Full) {
    return "";
  }
  const std::string coded = ", coded at " + std::to_string(SamplesPerSecond(rate)) + "/s";
  // Without the filter the search aims at the player's ticks exactly; the filtered ticks would
  // need three predictors a step, so that search aims at the samples at the lower rate.
  if (encoder == Encoder::Optimal && filter == PostFilter::TwoTap) {
    return coded + " (the filtered search aims at its samples, not exactly at the ticks)";
  }
  return coded;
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

platform::Message SummaryOf(const std::filesystem::path& wavPath, const RunOutcome& outcome) {
  std::vector<SummaryPart> parts{
      wavPath, ": " + Counted(outcome.sampleCount, "sample") +
                   FormatConversion(outcome.conversion) + FormatShaping(outcome.shaping) + ", " +
                   std::string(RatioName(outcome.ratio)) + FormatEncoder(outcome.encoder) +
                   FilterNote(outcome.filter) +
                   RateNote(outcome.rate, outcome.encoder, outcome.filter) + ", valpred " +
                   FormatPredictor(outcome.valpredInitial) + ", " +
                   FormatSignalToNoise(outcome.signalToNoiseDb, outcome.recordingSignalToNoiseDb) +
                   ", wrote"};
  AddWrittenFiles(outcome.outputs, parts);
  return SummaryLine(parts);
}

std::string FormatSummary(const std::filesystem::path& wavPath, const RunOutcome& outcome) {
  return ShownMessage(SummaryOf(wavPath, outcome));
}

}  // namespace velbrin::cli
