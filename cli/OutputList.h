#pragma once

#include <string>
#include <string_view>

#include "job/OutputNames.h"
#include "job/RunSettings.h"

namespace velbrin::cli {

// Sets the nine output switches of `settings` from a comma-separated list of output names
// ("adpcm.h,out", "wav.m", "all"; the dialog's "adpcm_.h" too): the outputs named are switched on,
// all others off. Empty items are skipped, so "" selects no output. Returns what is wrong with the
// list, empty when it is good; `settings` is left as it was then.
std::string SelectOutputs(std::string_view list, RunSettings& settings);

// The outputs a run writes when -t is not given (the dialog's defaults), as a -t list.
std::string DefaultOutputList();

}  // namespace velbrin::cli
