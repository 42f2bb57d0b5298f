#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/TerminalWidth.h"

namespace velbrin::platform {

std::size_t TerminalColumns() {
  winsize size{};
  if (::isatty(STDOUT_FILENO) && ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0) {
    return size.ws_col;
  }
  return 0;
}

}  // namespace velbrin::platform
