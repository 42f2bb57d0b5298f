#pragma once

#include <cstdio>

#include "cli/ExitStatus.h"

namespace velbrin::cli {

// Whether everything printed to `out` (the summary lines, --help) reached it: flushes it and, when
// a write or the flush failed (a full disk, a closed pipe, /dev/full), says so on `errors` and
// returns OutputNotWritten, clearing the stream's error so that a later run starts afresh.
ExitStatus FinishStandardOutput(std::FILE* out = stdout, std::FILE* errors = stderr);

}  // namespace velbrin::cli
