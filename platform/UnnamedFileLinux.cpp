// O_TMPFILE, and a link from the descriptor's entry under /proc.
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "platform/UnnamedFile.h"

namespace velbrin::platform {

int OpenUnnamedFile(const std::filesystem::path& folder, unsigned mode) {
  return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, static_cast<mode_t>(mode));
}

bool LinkUnnamedFile(int fd, const std::filesystem::path& name) {
  const std::string descriptor = "/proc/self/fd/" + std::to_string(fd);
  return ::linkat(AT_FDCWD, descriptor.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

}  // namespace velbrin::platform
