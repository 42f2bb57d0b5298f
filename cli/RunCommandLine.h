#pragma once

#include <span>

namespace velbrin::cli {

// The whole program: parses `args` (the program's name first), converts the WAVs and returns the
// exit status. Expects setlocale(LC_ALL, "") to have been called.
int RunCommandLine(std::span<const char* const> args);

}  // namespace velbrin::cli
