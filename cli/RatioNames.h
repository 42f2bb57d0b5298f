#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace velbrin::cli {

// The ratio as RunSettings holds it (a RatioMode) for its name, "8:4" or "8:2".
std::optional<std::int32_t> RatioFromName(std::string_view name);

// "8:4" or "8:2"; "?" for a value that is neither.
std::string_view RatioName(std::int32_t ratio);

// Every name RatioFromName knows, for the usage text.
std::vector<std::string_view> RatioNameList();

}  // namespace velbrin::cli
