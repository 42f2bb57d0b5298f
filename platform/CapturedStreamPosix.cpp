// POSIX 2008's stream into memory.
#include "platform/CapturedStream.h"

#include <cstdlib>
#include <new>

namespace velbrin::platform {

// buffer_ and size_ are declared before file_, so their initialisers run first and cannot
// overwrite what open_memstream stores in them.
CapturedStream::CapturedStream() : file_(::open_memstream(&buffer_, &size_)) {
  if (file_ == nullptr) {
    throw std::bad_alloc();
  }
}

CapturedStream::~CapturedStream() {
  if (file_ != nullptr) {
    std::fclose(file_);
  }
  std::free(buffer_);
}

std::string CapturedStream::Take() {
  if (file_ != nullptr) {
    // The close flushes what is still held and settles buffer_ and size_, so both are read only
    // after it.
    std::fclose(file_);
    file_ = nullptr;
  }
  return buffer_ == nullptr ? std::string() : std::string(buffer_, size_);
}

}  // namespace velbrin::platform
