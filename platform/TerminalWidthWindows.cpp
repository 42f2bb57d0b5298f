#include <windows.h>

#include "platform/TerminalWidth.h"

namespace velbrin::platform {

std::size_t TerminalColumns() {
  CONSOLE_SCREEN_BUFFER_INFO console{};
  if (::GetConsoleScreenBufferInfo(::GetStdHandle(STD_OUTPUT_HANDLE), &console) == 0) {
    return 0;
  }
  const int columns = console.srWindow.Right - console.srWindow.Left + 1;
  return columns > 0 ? static_cast<std::size_t>(columns) : 0;
}

}  // namespace velbrin::platform
