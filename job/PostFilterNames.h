#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "codec/PostFilter.h"

namespace velbrin {

// The post filter's choice of a name: "off", "auto" or "on".
std::optional<PostFilterChoice> PostFilterChoiceFromName(std::string_view name);

std::string_view PostFilterChoiceName(PostFilterChoice choice);

// Every name PostFilterChoiceFromName knows, for the usage text.
std::vector<std::string_view> PostFilterChoiceNameList();

}  // namespace velbrin
