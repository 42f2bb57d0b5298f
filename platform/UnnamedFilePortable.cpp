// No unnamed files to link into place (the portable POSIX systems, Windows): every output goes
// through a named temporary.
#include <cerrno>

#include "platform/UnnamedFile.h"

namespace velbrin::platform {

int OpenUnnamedFile(const std::filesystem::path&, unsigned) {
  return -1;
}

bool LinkUnnamedFile(int, const std::filesystem::path&) {
  errno = ENOTSUP;
  return false;
}

}  // namespace velbrin::platform
