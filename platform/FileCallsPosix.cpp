#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/FileCalls.h"

namespace velbrin::platform {
namespace {

// What a replaced file passes on: its read, write and execute bits. Set-user and set-group bits
// would make generated text run with another's rights, so they never carry over.
constexpr mode_t kAdoptedModeBits = S_IRWXU | S_IRWXG | S_IRWXO;

}  // namespace

int OpenForReading(const std::filesystem::path& path) {
  return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

int CreateNewFile(const std::filesystem::path& path) {
  return ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
}

std::optional<NameStatus> StatusOfName(const std::filesystem::path& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) {
    return errno == ENOENT ? std::optional<NameStatus>(NameStatus{}) : std::nullopt;
  }
  if (!S_ISREG(status.st_mode)) {
    return NameStatus{.exists = true, .regularFileMode = std::nullopt};
  }
  return NameStatus{.exists = true, .regularFileMode = status.st_mode & kAdoptedModeBits};
}

bool SetFileMode(int fd, unsigned mode) {
  return ::fchmod(fd, static_cast<mode_t>(mode)) == 0;
}

bool ReplaceName(const std::filesystem::path& from, const std::filesystem::path& to) {
  return ::rename(from.c_str(), to.c_str()) == 0;
}

bool AddName(const std::filesystem::path& existing, const std::filesystem::path& name) {
  return ::linkat(AT_FDCWD, existing.c_str(), AT_FDCWD, name.c_str(), 0) == 0;
}

void RemoveName(const std::filesystem::path& name) {
  ::unlink(name.c_str());
}

// The kernel's generator in one call.
bool SystemRandomBytes(std::span<unsigned char> bytes) {
  return ::getentropy(bytes.data(), bytes.size()) == 0;
}

}  // namespace velbrin::platform
