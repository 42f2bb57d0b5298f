#pragma once

#include "cli/CliOptions.h"
#include "job/RunConversion.h"

namespace velbrin::cli {

// How the command line reads its recordings: the one place that decides it.
SampleReader ChooseReader(const CliOptions& options);

// How the command line lowers a clip's rate: the importer's libsoxr, loaded when first asked;
// none in a build without the importer, which then refuses the lower rates.
RateConverter ChooseRateConverter();

// Whether this build converts recordings that are not unsigned 8-bit mono PCM WAV at 8000/s (it
// has the importer), so that --help says what the program takes.
bool ConvertsRecordings();

}  // namespace velbrin::cli
