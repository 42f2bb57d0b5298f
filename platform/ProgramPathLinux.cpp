#include <limits.h>
#include <unistd.h>

#include <array>

#include "platform/ProgramPath.h"

namespace velbrin::platform {

std::string ProgramPath() {
  std::array<char, PATH_MAX> program{};
  const ssize_t length = ::readlink("/proc/self/exe", program.data(), program.size());
  return length > 0 ? std::string(program.data(), static_cast<std::size_t>(length)) : std::string();
}

void NoteProgramName(const char*) {}

}  // namespace velbrin::platform
