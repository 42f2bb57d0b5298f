#pragma once

#include <cstdio>

#include "cli/CliMessageSink.h"
#include "cli/CliOptions.h"
#include "cli/ExitStatus.h"

namespace velbrin::cli {

// Converts each WAV in turn with RunConversion, as the dialog would with the same settings:
// messages go to `sink`, and unless quiet each completed run prints its summary line on
// `summary`. A WAV that cannot be used does not stop the others. Returns the worst status.
ExitStatus ConvertFiles(const CliOptions& options, CliMessageSink& sink,
                        std::FILE* summary = stdout);

}  // namespace velbrin::cli
