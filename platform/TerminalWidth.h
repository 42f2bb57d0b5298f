#pragma once

#include <cstddef>

namespace velbrin::platform {

// The columns of the terminal standard output shows on; 0 when it is no terminal.
std::size_t TerminalColumns();

}  // namespace velbrin::platform
