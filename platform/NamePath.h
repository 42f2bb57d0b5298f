#pragma once

#include <filesystem>
#include <string_view>

namespace velbrin::platform {

// The path of a name in the outside encoding (OutsideEncoding), as the user typed it or the file
// system spells it. Windows' standard library would take a std::string in the ANSI code page,
// which cannot hold every name, where the program has it in UTF-8.
std::filesystem::path PathOfName(std::string_view name);

}  // namespace velbrin::platform
