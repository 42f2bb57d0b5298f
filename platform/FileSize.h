#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace velbrin::platform {

// What a file's status says of its size: only a regular file's is to be believed.
struct FileSize {
  bool regular = false;
  std::uintmax_t bytes = 0;
};

// Following links; nothing when the file cannot be found.
std::optional<FileSize> SizeOfPath(const std::filesystem::path& path);
std::optional<FileSize> SizeOfDescriptor(int descriptor);

}  // namespace velbrin::platform
