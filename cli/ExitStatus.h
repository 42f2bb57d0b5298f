#pragma once

#include "job/RunOutcome.h"

namespace velbrin::cli {

// The program's exit status.
enum class ExitStatus : int {
  Success = 0,           // every output of every WAV was written
  InputUnusable = 1,     // a WAV could not be used; nothing was written for it
  UsageError = 2,        // the command line was wrong; nothing was read
  OutputNotWritten = 3,  // some output could not be written
};

// The status one run leaves.
ExitStatus StatusOf(const RunOutcome& outcome);

// The status of two runs together. An unusable WAV outranks an unwritten output: nothing at all
// came of that WAV, and a script that tells the two apart should hear about the input first.
ExitStatus Worse(ExitStatus a, ExitStatus b);

}  // namespace velbrin::cli
