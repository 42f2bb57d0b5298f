#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/OutputTarget.h"
#include "platform/WriteResult.h"

namespace velbrin::platform {

// One file of a set stored together, with its bytes.
struct StoredFile {
  std::filesystem::path file;
  std::string content;
};

// Where a run's files go once their writers have made their bytes: on disk for the command line
// and the dialog (DiskOutputStore), in memory for the page (MemoryOutputStore). A failure is the
// result, which the run reports once.
class OutputStore {
 public:
  virtual ~OutputStore() = default;

  // `content` becomes the target's file whole, or the target stays as it was. A target whose name
  // cannot be spelt fails like any other write, in every store alike.
  WriteResult Put(const OutputTarget& target, std::string content);

  // Every file, or none of them: files that only work together (a header and its source) never
  // end up one new and one old. On failure the result names the file that failed and why; on
  // success the last file.
  virtual WriteResult PutTogether(std::vector<StoredFile> files) = 0;

 private:
  virtual WriteResult PutFile(const std::filesystem::path& file, std::string content) = 0;
};

}  // namespace velbrin::platform
