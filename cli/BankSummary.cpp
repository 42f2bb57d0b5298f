#include "cli/BankSummary.h"

#include <array>
#include <charconv>

#include "cli/RatioNames.h"
#include "cli/ShownName.h"
#include "cli/Summary.h"
#include "codec/SampleBuffer.h"
#include "platform/ComposeMessage.h"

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

std::string FormatBankClipLine(const BankClipResult& clip) {
  return ShownName(clip.wavPath.string()) + ": " + Counted(clip.sampleCount, "sample") +
         FormatConversion(clip.conversion) + ", " + Seconds(clip.sampleCount) +
         FormatShaping(clip.shaping) + ", " + std::string(RatioName(clip.ratio)) + ", valpred " +
         FormatPredictor(clip.valpredInitial) + ", " +
         FormatSignalToNoise(clip.signalToNoiseDb, clip.recordingSignalToNoiseDb) + ", " +
         Counted(clip.bytes, "byte") + Loop(clip) + "\n";
}

std::string FormatBankLine(const BankSettings& settings, const BankOutcome& outcome) {
  const std::size_t count = outcome.clips.size();
  return "bank " + settings.name + ": " + Counted(count, "clip") + ", " +
         Counted(outcome.totalBytes, "byte") + Budget(settings, outcome) + ", wrote" +
         FormatWrittenFiles(outcome.outputs) + "\n";
}

std::string FormatOverBudget(const BankSettings& settings, const BankOutcome& outcome) {
  const std::uint64_t budget = settings.flashBudget.value_or(0);
  return platform::Compose(
      "the clips take {0} bytes even all at 8:2, {1} more than the flash budget of {2}; nothing "
      "was written",
      {std::to_string(outcome.totalBytes), std::to_string(outcome.totalBytes - budget),
       std::to_string(budget)});
}

std::string FormatOverFlash(const BankSettings& settings, const BankOutcome& outcome) {
  const std::uint64_t flash = settings.flashSize.value_or(0);
  return platform::Compose(
      "the bank's codes take {0} bytes, {1} more than the flash size of {2}; nothing was written",
      {std::to_string(outcome.totalBytes), std::to_string(outcome.totalBytes - flash),
       std::to_string(flash)});
}

}  // namespace velbrin::cli
