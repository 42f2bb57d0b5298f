#pragma once

#include <functional>
#include <span>

#include "job/RunOutcome.h"

namespace velbrin::cli {

// The whole program: parses `args` (the program's name first), converts the WAVs and returns the
// exit status. Expects the locale's LC_CTYPE and LC_MESSAGES to have been set, and SIGINT, SIGTERM
// and SIGHUP to be blocked in every thread (platform::EndSignalWatcher::BlockEndSignals): on one
// of them the outputs being written are finished, no more are begun, and the process ends by that
// signal. `afterOutput` is called after each output (a test's way to signal at a known point).
int RunCommandLine(std::span<const char* const> args,
                   const std::function<void(const OutputResult&)>& afterOutput = {});

}  // namespace velbrin::cli
