#include "cli/BankSummary.h"

#include <array>
#include <charconv>

#include "cli/ConsoleText.h"
#include "cli/ShownName.h"
#include "cli/Summary.h"
#include "codec/SampleBuffer.h"
#include "job/RatioNames.h"

namespace velbrin::cli {
namespace {

std::string Budget(const BankSettings& settings, const BankOutcome& outcome) {
  if (!settings.flashBudget) {
    return "";
  }
  return ", " + std::to_string(*settings.flashBudget - outcome.totalBytes) + " of a budget of " +
         std::to_string(*settings.flashBudget) + " left";
}

std::string Loop(const BankClipResult& clip) {
  if (!clip.loop) {
    return "";
  }
  return ", loop " + std::to_string(clip.loop->start) + ":" + std::to_string(clip.loop->end);
}

// A clip's playing time at the playback rate, to the millisecond; never locale-dependent.
std::string Seconds(std::uint32_t samples) {
  constexpr int kDecimals = 3;
  std::array<char, 32> text{};
  const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(),
                                          static_cast<double>(samples) / kPlaybackRate,
                                          std::chars_format::fixed, kDecimals);
  return std::string(text.data(), end) + " s";
}

}  // namespace

std::string FormatBankClipLine(const BankClipResult& clip, Encoder encoder) {
  return ShownMessage(SummaryLine({
      clip.wavPath,
      ": " + Counted(clip.sampleCount, "sample") + FormatConversion(clip.conversion) + ", " +
          Seconds(clip.sampleCount) + FormatShaping(clip.shaping) + ", " +
          std::string(RatioName(clip.ratio)) + FormatEncoder(encoder) + FilterNote(clip.filter) +
          RateNote(clip.rate.value_or(CodingRate::Full), encoder, clip.filter) + ", valpred " +
          FormatPredictor(clip.valpredInitial) + ", " +
          FormatSignalToNoise(clip.signalToNoiseDb, clip.recordingSignalToNoiseDb) + ", " +
          Counted(clip.bytes, "byte") + Loop(clip),
  }));
}

std::string FormatBankLine(const BankSettings& settings, const BankOutcome& outcome) {
  const std::size_t count = outcome.clips.size();
  std::vector<SummaryPart> parts{"bank " + settings.name + ": " + Counted(count, "clip") + ", " +
                                 Counted(outcome.totalBytes, "byte") + Budget(settings, outcome) +
                                 ", wrote"};
  AddWrittenFiles(outcome.outputs, parts);
  return ShownMessage(SummaryLine(parts));
}

}  // namespace velbrin::cli
