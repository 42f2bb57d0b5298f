#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/OutputStore.h"

namespace velbrin::platform {

// The files kept in memory, for a front end that hands them on as bytes (the page): nothing
// touches a file system, so no run sees another's files, and a file stored again replaces the
// earlier bytes.
class MemoryOutputStore final : public OutputStore {
 public:
  WriteResult PutTogether(std::vector<StoredFile> files) override;

  // The bytes stored as `file`, moved out of the store; empty when it holds none.
  std::vector<std::uint8_t> Take(const std::filesystem::path& file);

 private:
  WriteResult PutFile(const std::filesystem::path& file, std::string content) override;

  std::map<std::filesystem::path, std::string> files_;
};

}  // namespace velbrin::platform
