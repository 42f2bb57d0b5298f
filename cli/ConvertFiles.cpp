#include "cli/ConvertFiles.h"

#include <unistd.h>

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
#include "cli/ConsoleText.h"
#include "cli/InputReader.h"
#include "cli/JobCount.h"
#include "cli/RecordingQueues.h"
#include "cli/StandardInput.h"
#include "cli/StartWorkers.h"
#include "cli/Summary.h"
#include "job/RunConversion.h"
#include "platform/CapturedStream.h"
#include "platform/ComposeMessage.h"
#include "platform/FileIdentity.h"

namespace velbrin::cli {
namespace {

// The warnings are printed as they are; the summary line carries what the importer did.
void ReportWarnings(const RunOutcome& outcome, CliMessageSink& sink) {
  for (const platform::Message& warning : outcome.warnings) {
    sink.ShowMessage(platform::MessageKind::Warning, warning);
  }
  if (outcome.samplesAtTheRails > 0 && outcome.encoder == Encoder::Standard) {
    sink.ShowMessage(platform::MessageKind::Warning,
                     platform::Compose("Warning: {0} of the samples reach full scale (0 or 255), "
                                       "where the standard encoder's predictor wraps to the other "
                                       "rail; -e optimal codes them without wrapping",
                                       {outcome.samplesAtTheRails}));
  }
}

ExitStatus ConvertOne(const std::filesystem::path& wavPath, const CliOptions& options,
                      const SampleReader& reader, const RunControl& control, CliMessageSink& sink,
                      std::FILE* summary) {
  sink.SetInput(wavPath);
  std::optional<platform::FileText> baseName =
      options.baseName ? options.baseName : TitleBaseName(wavPath, options.textEncoding);
  if (!baseName) {
    sink.ShowMessage(platform::MessageKind::Error, TitleRefusal(wavPath, options.textEncoding));
    return ExitStatus::InputUnusable;
  }
  RunSettings settings = options.settings;
  settings.wavPath = wavPath;
  settings.baseName = *baseName;
  if (IsStandardInput(wavPath)) {
    settings.inputFile = platform::IdentityOfDescriptor(STDIN_FILENO);
  }

  RunOutcome outcome = RunConversion(settings, sink, reader, control, ChooseRateConverter());
  ReportWarnings(outcome, sink);
  if (outcome.status == RunStatus::Completed && !options.quiet) {
    std::fputs(FormatSummary(wavPath, outcome).c_str(), summary);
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
  platform::CapturedStream errors;
  platform::CapturedStream summary;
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
// takes fewer (on a busy machine the same work can take one core twice as long as another); the
// first worker takes the huge ones first. Each result travels back through its own promise, and
// the calling thread shows them in the order of the arguments as they arrive.
ExitStatus ConvertInParallel(const CliOptions& options, const SampleReader& reader,
                             const RunControl& control, std::size_t workers, CliMessageSink& sink,
                             std::FILE* summary) {
  std::vector<std::promise<RecordingReport>> promises(options.wavPaths.size());
  std::vector<std::future<RecordingReport>> reports;
  reports.reserve(promises.size());
  for (std::promise<RecordingReport>& promise : promises) {
    reports.push_back(promise.get_future());
  }
  const RecordingQueues queues = QueuesOf(options);
  std::atomic<std::size_t> untakenHuge{0};
  std::atomic<std::size_t> untakenOther{0};
  const auto convert = [&options, &reader, &control, &promises](std::size_t i) {
    if (control.Stopped()) {
      promises[i].set_value({.status = ExitStatus::OutputNotWritten});
      return;
    }
    try {
      promises[i].set_value(ConvertCaptured(options.wavPaths[i], options, reader, control));
    } catch (...) {
      promises[i].set_exception(std::current_exception());
    }
  };
  const auto takeFrom = [&convert](const std::vector<std::size_t>& queue,
                                   std::atomic<std::size_t>& untaken) {
    for (std::size_t i = untaken++; i < queue.size(); i = untaken++) {
      convert(queue[i]);
    }
  };
  const auto work = [&](std::size_t worker) {
    if (worker == 0) {
      takeFrom(queues.huge, untakenHuge);
    }
    takeFrom(queues.other, untakenOther);
  };
  const std::vector<JoiningThread> threads = StartWorkers(workers, work, sink.errors());
  if (threads.empty()) {
    work(0);  // every result is then ready before the first is shown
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
  // Fewer under an address-space limit: the outputs and lines are the same whatever the count.
  const std::size_t workers =
      WorkersWithinAddressSpace(std::min<std::size_t>(options.jobs, options.wavPaths.size()));
  if (workers <= 1) {
    return ConvertInTurn(options, reader, control, sink, summary);
  }
  return ConvertInParallel(options, reader, control, workers, sink, summary);
}

}  // namespace velbrin::cli
