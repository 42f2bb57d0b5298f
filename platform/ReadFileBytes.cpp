#include "platform/ReadFileBytes.h"

#include "platform/FileDescriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace velbrin::platform {
namespace {

// Room for a file whose size the system does not tell (a pipe, a device), grown as it fills; what
// such a file's stat says is never trusted.
constexpr std::size_t kFirstBlock = 64 * 1024;

// The room to read into first: the size the file has now and one byte more, to meet the end of
// the file in the same call; a file that grows or shrinks meanwhile is read as it then is.
std::size_t FirstRoom(const struct stat& status, std::size_t most) {
  const auto size = static_cast<std::size_t>(std::max<off_t>(status.st_size, 0));
  return std::min(S_ISREG(status.st_mode) ? size + 1 : kFirstBlock, most);
}

}  // namespace

FileRead ReadFileBytes(const std::filesystem::path& path, std::size_t limit) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.valid()) {
    return {std::nullopt, errno};
  }
  return ReadDescriptorBytes(file.get(), limit);
}

FileRead ReadDescriptorBytes(int descriptor, std::size_t limit) {
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) {
    return {std::nullopt, errno};
  }
  if (S_ISDIR(status.st_mode)) {
    return {std::nullopt, EISDIR};
  }
  const std::size_t most = limit + 1;
  FileBytes bytes(FirstRoom(status, most));
  std::size_t filled = 0;
  while (filled < most) {
    if (filled == bytes.size()) {
      bytes.resize(std::min(bytes.size() * 2, most));
    }
    const ssize_t got = ::read(descriptor, bytes.data() + filled, bytes.size() - filled);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      return {std::nullopt, errno};
    }
    if (got == 0) {
      break;
    }
    filled += static_cast<std::size_t>(got);
  }
  bytes.resize(filled);
  return {std::move(bytes), 0};
}

}  // namespace velbrin::platform
