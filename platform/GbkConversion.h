#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/Utf8Character.h"

namespace velbrin::platform {

// GBK text and UTF-8 through the one GBK table (GbkTable.h), in every build. With Refuse, nothing
// comes out of a text holding invalid bytes or a character the other side lacks; with Replace,
// each such character becomes '?'.
std::optional<std::string> GbkTextToUtf8(std::string_view gbk, Unconvertible unconvertible);
std::optional<std::string> Utf8TextToGbk(std::string_view utf8, Unconvertible unconvertible);

// The text when it is valid GBK, its bytes unchanged; with Replace, each invalid character '?'.
std::optional<std::string> CheckedGbk(std::string_view gbk, Unconvertible unconvertible);

}  // namespace velbrin::platform
