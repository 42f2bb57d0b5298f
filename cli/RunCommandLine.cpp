#include "cli/RunCommandLine.h"

#include <cstdio>
#include <iostream>
#include <new>
#include <string>
#include <variant>

#include "cli/CliMessageSink.h"
#include "cli/ConvertFiles.h"
#include "cli/MakeBank.h"
#include "cli/ParseCommandLine.h"
#include "cli/StandardOutput.h"
#include "platform/ComposeMessage.h"
#include "platform/EndSignals.h"
#include "platform/LocalTime.h"
#include "platform/TextEncoding.h"

namespace velbrin::cli {
namespace {

ExitStatus ParseAndConvert(std::span<const char* const> args, const RunControl& control) {
  // Read once, here: nothing inside reads the variable.
  ParseResult parsed =
      ParseCommandLine(args, std::cout, std::cerr, platform::SourceDateEpochVariable());
  if (const ExitStatus* status = std::get_if<ExitStatus>(&parsed)) {
    return *status;
  }
  CliOptions& options = std::get<CliOptions>(parsed);
  CliMessageSink sink;
  if (options.bank) {
    return MakeBank(options, sink);
  }
  return ConvertFiles(options, sink, stdout, control);
}

}  // namespace

int RunCommandLine(std::span<const char* const> args,
                   const std::function<void(const OutputResult&)>& afterOutput) {
  // End signals wait, blocked, until the run looks for them before each output: no thread is
  // started to take them, which would cost every run, --version included, its start.
  ExitStatus status = ExitStatus::Success;
  try {
    status = ParseAndConvert(
        args, RunControl{.afterOutput = afterOutput, .stopPending = &platform::EndSignalPending});
  } catch (const std::bad_alloc&) {
    // The recording at hand is abandoned; every output written before it stays.
    std::cout.flush();
    CliMessageSink().ShowMessage(
        platform::MessageKind::Error,
        platform::MessageText(
            "out of memory: the recording could not be held; nothing more was converted"));
    status = ExitStatus::InputUnusable;
  }
  status = Worse(status, FinishStandardOutput());
  platform::EndByPendingSignal();
  return static_cast<int>(status);
}

}  // namespace velbrin::cli
