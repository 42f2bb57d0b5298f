/*
 * Keeps output files in a map by path; both ways of storing overwrite an earlier entry, and Take
 * removes what it returns.
 */
#include "platform/MemoryOutputStore.h"

#include <utility>

namespace velbrin::platform {

WriteResult MemoryOutputStore::PutTogether(std::vector<StoredFile> files) {
  std::filesystem::path last;
  for (StoredFile& file : files) {
    // Copied before the path is moved into the map; the result names the last file, or an empty
    // path for no files.
    last = file.file;
    files_.insert_or_assign(std::move(file.file), std::move(file.content));
  }
  return {std::move(last), true};
}

std::vector<std::uint8_t> MemoryOutputStore::Take(const std::filesystem::path& file) {
  const auto stored = files_.find(file);
  if (stored == files_.end()) {
    return {};
  }
  std::vector<std::uint8_t> bytes(stored->second.begin(), stored->second.end());
  files_.erase(stored);
  return bytes;
}

WriteResult MemoryOutputStore::PutFile(const std::filesystem::path& file, std::string content) {
  files_.insert_or_assign(file, std::move(content));
  return {file, true};
}

}  // namespace velbrin::platform
