#pragma once

#include <filesystem>
#include <string_view>

namespace velbrin::cli {

// "-" among the recordings stands for standard input, as with other Unix tools; its outputs are
// named after this title unless --name is given.
inline constexpr std::string_view kStandardInputArgument = "-";
inline constexpr std::string_view kStandardInputTitle = "stdin";

inline bool IsStandardInput(const std::filesystem::path& wavPath) {
  // Compared as the system spells names: UTF-16 on Windows.
  return wavPath == std::filesystem::path(kStandardInputArgument);
}

}  // namespace velbrin::cli
