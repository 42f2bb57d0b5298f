#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/Utf8Character.h"

namespace velbrin::platform {

// The system's converter between the locale's encodings (iconv's names on POSIX, "CPnnn" code
// pages on Windows); the program's own table serves GBK. Nothing when the system knows no such
// conversion, or, with Refuse, when the text does not convert whole.
std::optional<std::string> ConvertBySystem(std::string_view text, const char* from, const char* to,
                                           Unconvertible unconvertible);

}  // namespace velbrin::platform
