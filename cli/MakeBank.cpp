#include "cli/MakeBank.h"

#include <string>

#include "cli/BankSummary.h"
#include "cli/ConsoleText.h"
#include "cli/InputReader.h"
#include "job/BankRefusalMessage.h"

namespace velbrin::cli {
namespace {

using platform::MessageKind;

void ReportClips(const BankOutcome& outcome, CliMessageSink& sink) {
  for (const BankClipResult& clip : outcome.clips) {
    sink.SetInput(clip.wavPath);
    if (!clip.error.empty()) {
      sink.ShowFileError(clip.error, clip.wavPath, clip.reason);
    }
    for (const platform::Message& warning : clip.warnings) {
      sink.ShowMessage(MessageKind::Warning, warning);
    }
  }
}

void PrintSummary(const BankSettings& settings, const BankOutcome& outcome, std::FILE* summary) {
  std::string text;
  for (const BankClipResult& clip : outcome.clips) {
    text += FormatBankClipLine(clip, settings.encoder);
  }
  text += FormatBankLine(settings, outcome);
  std::fputs(text.c_str(), summary);
  std::fflush(summary);
}

}  // namespace

ExitStatus MakeBank(const CliOptions& options, CliMessageSink& sink, std::FILE* summary) {
  const BankSettings& settings = *options.bank;
  const BankOutcome outcome =
      MakeSoundBank(settings, sink, ChooseReader(options), ChooseRateConverter());
  ReportClips(outcome, sink);
  sink.SetInput(settings.name);
  if (outcome.status != BankStatus::Completed) {
    sink.ShowMessage(MessageKind::Error, BankRefusalMessage(settings, outcome));
    return ExitStatus::InputUnusable;
  }
  for (const platform::Message& warning : outcome.warnings) {
    sink.ShowMessage(MessageKind::Warning, warning);
  }
  if (!options.quiet) {
    PrintSummary(settings, outcome, summary);
  }
  return outcome.AllWritten() ? ExitStatus::Success : ExitStatus::OutputNotWritten;
}

}  // namespace velbrin::cli
