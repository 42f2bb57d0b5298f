#pragma once

#include <span>

namespace velbrin::cli {

// The whole program: parses `args` (the program's name first), converts the WAVs and returns the
// exit status. Expects the locale's LC_CTYPE and LC_MESSAGES to have been set.
int RunCommandLine(std::span<const char* const> args);

}  // namespace velbrin::cli
