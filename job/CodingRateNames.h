#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "codec/CodingRate.h"

namespace velbrin {

// A coding rate of its name, the samples per second: "8000", "6000" or "4000".
std::optional<CodingRate> CodingRateFromName(std::string_view name);

std::string_view CodingRateName(CodingRate rate);

// Every name CodingRateFromName knows, for the usage text.
std::vector<std::string_view> CodingRateNameList();

}  // namespace velbrin
