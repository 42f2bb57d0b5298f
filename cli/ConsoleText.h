#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace velbrin::cli {

// UTF-8 text (file names, the program's own lines) in the encoding of the user's locale; the
// bytes unchanged when the locale cannot show them, so that a name is never lost.
std::string Utf8ToLocale(std::string_view utf8);

// A path as the console shows it: without "./" and doubled separators, in the locale's encoding.
std::string ShownPath(const std::filesystem::path& path);

}  // namespace velbrin::cli
