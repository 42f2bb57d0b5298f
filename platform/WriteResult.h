#pragma once

#include <filesystem>
#include <string>

namespace velbrin::platform {

// What became of one output: its file, and when it was not written the system's words for why,
// taken when the write failed (locale encoding), so that nothing done after can change them.
struct WriteResult {
  std::filesystem::path file;
  bool written = false;
  std::string reason{};  // empty when written

  explicit operator bool() const { return written; }
  friend bool operator==(const WriteResult&, const WriteResult&) = default;
};

}  // namespace velbrin::platform
