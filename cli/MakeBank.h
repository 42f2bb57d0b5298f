#pragma once

#include <cstdio>

#include "cli/CliMessageSink.h"
#include "cli/CliOptions.h"
#include "cli/ExitStatus.h"

namespace velbrin::cli {

// Makes the sound bank of options.bank: each recording's errors and warnings go to `sink` naming
// it, and unless quiet a line per clip and one for the bank to `summary`. InputUnusable when a
// recording could not be used or the bank does not fit its budget (nothing is written then),
// OutputNotWritten when a file could not be written.
ExitStatus MakeBank(const CliOptions& options, CliMessageSink& sink, std::FILE* summary = stdout);

}  // namespace velbrin::cli
