#pragma once

#include "cli/CliOptions.h"
#include "job/RunConversion.h"

namespace velbrin::cli {

// How the command line reads its recordings: the one place that decides it.
SampleReader ChooseReader(const CliOptions& options);

}  // namespace velbrin::cli
