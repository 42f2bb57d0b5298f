#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace velbrin::web {

// A folder of the module's in-memory file system for one run's outputs, removed with everything
// in it when the run is over, so that no run sees another's files.
class MemoryFolder {
 public:
  MemoryFolder();
  ~MemoryFolder();
  MemoryFolder(const MemoryFolder&) = delete;
  MemoryFolder& operator=(const MemoryFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The bytes of a file the run wrote.
std::vector<std::uint8_t> FileContents(const std::filesystem::path& file);

}  // namespace velbrin::web
