#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "job/Outputs.h"

namespace velbrin {

// Switches on in `outputs` what a comma-separated list of output names selects ("adpcm.h,out",
// "wav.m", "all"; the dialog's "adpcm_.h" too); empty items are skipped. Returns the first item
// that names nothing, and leaves `outputs` as it was then. Every front end's output list.
std::optional<std::string_view> SelectOutputList(std::string_view list, OutputSet& outputs);

// The names SelectOutputList knows, comma-separated, for the usage text and the refusal.
std::string OutputNameList();

}  // namespace velbrin
