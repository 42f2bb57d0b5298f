/*
 * Passes a group of files or a single one to the writers of OutputFile.h and hands their
 * WriteResult back unchanged.
 */
#include "platform/DiskOutputStore.h"

#include "platform/OutputFile.h"

namespace velbrin::platform {

WriteResult DiskOutputStore::PutTogether(std::vector<StoredFile> files) {
  std::vector<OutputFileContent> contents;
  contents.reserve(files.size());
  for (const StoredFile& file : files) {
    contents.push_back({file.file, file.content});
  }
  // The whole group goes down in one call, in the order given.
  return WriteOutputFiles(contents);
}

WriteResult DiskOutputStore::PutFile(const std::filesystem::path& file, std::string content) {
  return WriteOutputFile(file, content);
}

}  // namespace velbrin::platform
