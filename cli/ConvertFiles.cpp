#include "cli/ConvertFiles.h"

#include <optional>
#include <string>

#include "cli/BaseName.h"
#include "cli/ConsoleText.h"
#include "cli/InputReader.h"
#include "cli/Summary.h"
#include "codec/ConversionRun.h"
#include "job/RunConversion.h"

namespace velbrin::cli {
namespace {

// The notes (a conversion, say) are not warnings: the summary line carries them.
void ReportWarnings(const RunOutcome& outcome, CliMessageSink& sink) {
  for (const std::string& warning : outcome.warnings) {
    sink.ShowMessage(platform::MessageKind::Warning, warning);
  }
}

ExitStatus ConvertOne(const std::filesystem::path& wavPath, const CliOptions& options,
                      const SampleReader& reader, CliMessageSink& sink, std::FILE* summary) {
  sink.SetInput(wavPath);
  std::optional<std::string> baseName =
      options.baseName ? options.baseName : TitleBaseName(wavPath);
  if (!baseName) {
    sink.ShowMessage(platform::MessageKind::Error, TitleRefusal(wavPath));
    return ExitStatus::InputUnusable;
  }
  RunSettings settings = options.settings;
  settings.wavPath = wavPath;
  settings.baseName = *baseName;

  RunOutcome outcome = RunConversion(settings, sink, reader);
  ReportWarnings(outcome, sink);
  if (outcome.status == RunStatus::Completed && !options.quiet) {
    std::string line = FormatSummary(wavPath, outcome, settings.ratio, SharedRun().valpredInitial);
    std::fputs(Utf8ToLocale(line).c_str(), summary);
    std::fflush(summary);
  }
  return StatusOf(outcome);
}

}  // namespace

ExitStatus ConvertFiles(const CliOptions& options, CliMessageSink& sink, std::FILE* summary) {
  const SampleReader reader = ChooseReader(options);
  ExitStatus status = ExitStatus::Success;
  for (const std::filesystem::path& wavPath : options.wavPaths) {
    status = Worse(status, ConvertOne(wavPath, options, reader, sink, summary));
  }
  return status;
}

}  // namespace velbrin::cli
