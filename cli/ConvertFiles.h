#pragma once

#include <cstdio>

#include "cli/CliMessageSink.h"
#include "cli/CliOptions.h"
#include "cli/ExitStatus.h"
#include "job/RunControl.h"

namespace velbrin::cli {

// Converts each WAV with RunConversion, as the dialog would with the same settings: messages go to
// `sink`, and unless quiet each completed run prints its summary line on `summary`. Up to
// options.jobs WAVs are converted at once; what each prints comes out together and in the order
// of the WAVs, as one after another would print it. A WAV that cannot be used does not stop the
// others. Fewer workers start under an address-space limit or when the system refuses a thread,
// down to none (the calling thread then converts), and unless -j was given the recordings that may
// be huge take one worker (RecordingQueues). Returns the worst status. `control` can stop the
// batch: each run then finishes the output it is writing, and no further recording is started.
ExitStatus ConvertFiles(const CliOptions& options, CliMessageSink& sink,
                        std::FILE* summary = stdout, const RunControl& control = {});

}  // namespace velbrin::cli
