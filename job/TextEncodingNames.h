#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/TextEncoding.h"

namespace velbrin {

// The encoding of a name, "gbk" or "utf-8".
std::optional<platform::TextEncoding> TextEncodingFromName(std::string_view name);

// Every name TextEncodingFromName knows, for the usage text.
std::vector<std::string_view> TextEncodingNameList();

}  // namespace velbrin
