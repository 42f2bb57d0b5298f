#pragma once

#include <filesystem>
#include <system_error>

namespace velbrin::platform {

// What became of one output: its file, and when it was not written the system's reason, taken
// when the write failed, so that nothing done after can change it. A sink puts it into words.
struct WriteResult {
  std::filesystem::path file;
  bool written = false;
  std::error_code reason{};  // none when written

  explicit operator bool() const { return written; }
  friend bool operator==(const WriteResult&, const WriteResult&) = default;
};

}  // namespace velbrin::platform
