#pragma once

#include "cli/CliOptions.h"
#include "job/RunConversion.h"

namespace velbrin::cli {

// How the command line reads its recordings: the one place that decides it.
SampleReader ChooseReader(const CliOptions& options);

// Whether this build converts recordings that are not unsigned 8-bit mono PCM WAV at 8000/s (it
// has the importer), so that --help says what the program takes.
bool ConvertsRecordings();

}  // namespace velbrin::cli
