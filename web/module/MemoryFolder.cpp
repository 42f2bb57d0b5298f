#include "MemoryFolder.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace velbrin::web {

// The worker runs one request at a time, so one folder serves every run in turn.
MemoryFolder::MemoryFolder() : path_("/run") {
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

MemoryFolder::~MemoryFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::vector<std::uint8_t> FileContents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace velbrin::web
