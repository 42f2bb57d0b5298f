#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/OutputStore.h"

namespace velbrin::platform {

// The files on disk, each through the safe write of OutputFile.h: a temporary that takes the
// target's name only when it is complete, so that a failure or an end half-way leaves the earlier
// file as it was.
class DiskOutputStore final : public OutputStore {
 public:
  WriteResult PutTogether(std::vector<StoredFile> files) override;

 private:
  WriteResult PutFile(const std::filesystem::path& file, std::string content) override;
};

}  // namespace velbrin::platform
