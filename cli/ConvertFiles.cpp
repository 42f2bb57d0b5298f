#include "cli/ConvertFiles.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "cli/BaseName.h"
#include "cli/CapturedStream.h"
#include "cli/ConsoleText.h"
#include "cli/InputReader.h"
#include "cli/Summary.h"
#include "job/RunConversion.h"

namespace velbrin::cli {
namespace {

// The warnings are printed as they are; the summary line carries what the importer did.
void ReportWarnings(const RunOutcome& outcome, CliMessageSink& sink) {
  for (const std::string& warning : outcome.warnings) {
    sink.ShowMessage(platform::MessageKind::Warning, warning);
  }
}

ExitStatus ConvertOne(const std::filesystem::path& wavPath, const CliOptions& options,
                      const SampleReader& reader, const RunControl& control, CliMessageSink& sink,
                      std::FILE* summary) {
  sink.SetInput(wavPath);
  std::optional<std::string> baseName =
      options.baseName ? options.baseName : TitleBaseName(wavPath, options.settings.textEncoding);
  if (!baseName) {
    sink.ShowMessage(platform::MessageKind::Error,
                     TitleRefusal(wavPath, options.settings.textEncoding));
    return ExitStatus::InputUnusable;
  }
  RunSettings settings = options.settings;
  settings.wavPath = wavPath;
  settings.baseName = *baseName;

  RunOutcome outcome = RunConversion(settings, sink, reader, control);
  ReportWarnings(outcome, sink);
  if (outcome.status == RunStatus::Completed && !options.quiet) {
    std::fputs(Utf8ToLocale(FormatSummary(wavPath, outcome)).c_str(), summary);
    std::fflush(summary);
  }
  return StatusOf(outcome);
}

// What one recording's conversion printed, held until the recordings before it are shown.
struct RecordingReport {
  std::string errors{};
  std::string summary{};
  ExitStatus status = ExitStatus::Success;
};

RecordingReport ConvertCaptured(const std::filesystem::path& wavPath, const CliOptions& options,
                                const SampleReader& reader, const RunControl& control) {
  CapturedStream errors;
  CapturedStream summary;
  CliMessageSink sink(errors.file());
  RecordingReport report;
  report.status = ConvertOne(wavPath, options, reader, control, sink, summary.file());
  report.errors = errors.Take();
  report.summary = summary.Take();
  return report;
}

ExitStatus ConvertInTurn(const CliOptions& options, const SampleReader& reader,
                         const RunControl& control, CliMessageSink& sink, std::FILE* summary) {
  ExitStatus status = ExitStatus::Success;
  for (const std::filesystem::path& wavPath : options.wavPaths) {
    if (control.Stopped()) {
      return Worse(status, ExitStatus::OutputNotWritten);
    }
    status = Worse(status, ConvertOne(wavPath, options, reader, control, sink, summary));
  }
  return status;
}

// Each worker takes the next recording nobody has taken, so that a worker the machine runs slower
// takes fewer (on a busy machine the same work can take one core twice as long as another); each
// result travels back through its own promise, and the calling thread shows them in the order of
// the arguments as they arrive.
ExitStatus ConvertInParallel(const CliOptions& options, const SampleReader& reader,
                             const RunControl& control, std::size_t workers, CliMessageSink& sink,
                             std::FILE* summary) {
  const std::size_t count = options.wavPaths.size();
  std::vector<std::promise<RecordingReport>> promises(count);
  std::vector<std::future<RecordingReport>> reports;
  reports.reserve(count);
  for (std::promise<RecordingReport>& promise : promises) {
    reports.push_back(promise.get_future());
  }
  std::atomic<std::size_t> untaken{0};
  std::vector<std::jthread> threads;
  threads.reserve(workers);
  for (std::size_t worker = 0; worker < workers; ++worker) {
    threads.emplace_back([&options, &reader, &control, &promises, &untaken, count] {
      for (std::size_t i = untaken++; i < count; i = untaken++) {
        if (control.Stopped()) {
          promises[i].set_value({.status = ExitStatus::OutputNotWritten});
          continue;
        }
        try {
          promises[i].set_value(ConvertCaptured(options.wavPaths[i], options, reader, control));
        } catch (...) {
          promises[i].set_exception(std::current_exception());
        }
      }
    });
  }
  ExitStatus status = ExitStatus::Success;
  for (std::future<RecordingReport>& future : reports) {
    RecordingReport report = future.get();
    std::fputs(report.errors.c_str(), sink.errors());
    std::fflush(sink.errors());
    std::fputs(report.summary.c_str(), summary);
    std::fflush(summary);
    status = Worse(status, report.status);
  }
  return status;
}

}  // namespace

ExitStatus ConvertFiles(const CliOptions& options, CliMessageSink& sink, std::FILE* summary,
                        const RunControl& control) {
  const SampleReader reader = ChooseReader(options);
  const std::size_t workers = std::min<std::size_t>(options.jobs, options.wavPaths.size());
  if (workers <= 1) {
    return ConvertInTurn(options, reader, control, sink, summary);
  }
  return ConvertInParallel(options, reader, control, workers, sink, summary);
}

}  // namespace velbrin::cli
