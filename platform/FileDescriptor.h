#pragma once

#include <unistd.h>

#include <cerrno>
#include <utility>

namespace velbrin::platform {

// Owns an open descriptor (or a failed open's -1) and closes it when it goes. That close leaves
// errno as it was, so the reason of the failure that ended its use is still there to report.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) {
      const int error = errno;
      ::close(fd_);
      errno = error;
    }
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  bool valid() const { return fd_ >= 0; }
  int get() const { return fd_; }

  // Closes it now, where the close's own failure matters (some file systems report a write they
  // could not finish only there); false with errno set when it failed.
  bool Close() { return ::close(std::exchange(fd_, -1)) == 0; }

 private:
  int fd_;
};

}  // namespace velbrin::platform
