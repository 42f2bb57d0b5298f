#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "codec/RatioMode.h"

namespace velbrin {

// The ratio of a name, "8:4" or "8:2".
std::optional<RatioMode> RatioFromName(std::string_view name);

// "8:4" or "8:2"; "?" for a value that is neither.
std::string_view RatioName(RatioMode ratio);

// Every name RatioFromName knows, for the usage text.
std::vector<std::string_view> RatioNameList();

}  // namespace velbrin
