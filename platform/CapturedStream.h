#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace velbrin::platform {

// A stdio stream that writes into memory, so that what a recording's conversion prints can be
// held until it is that recording's turn to be shown.
class CapturedStream {
 public:
  CapturedStream();
  CapturedStream(const CapturedStream&) = delete;
  CapturedStream& operator=(const CapturedStream&) = delete;
  ~CapturedStream();

  std::FILE* file() const { return file_; }

  // Everything written so far; the stream is closed afterwards.
  std::string Take();

 private:
  char* buffer_ = nullptr;  // the memory written into, where the system has such streams
  std::size_t size_ = 0;
  std::FILE* file_ = nullptr;
};

}  // namespace velbrin::platform
