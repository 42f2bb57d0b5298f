#include "platform/ReadFileBytes.h"

#include "platform/FileCalls.h"
#include "platform/FileDescriptor.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

namespace velbrin::platform {
namespace {

// Room for a file whose size the system does not tell (a pipe, a device), grown block by block as
// it fills; what such a file's stat says is never trusted.
constexpr std::size_t kFirstBlock = 64 * 1024;
// The blocks grow to this and no further: a stream is held in blocks and joined once at its end,
// each block freed as soon as it is copied, so that reading costs the bytes and one block rather
// than twice the bytes (which one buffer grown by doubling would cost at each step).
constexpr std::size_t kLargestBlock = 4 * 1024 * 1024;

// The room to read into first: the size the file has now and one byte more, to meet the end of
// the file in the same call; a file that grows or shrinks meanwhile is read as it then is.
std::size_t FirstRoom(const struct stat& status, std::size_t most) {
  const auto size = static_cast<std::size_t>(std::max<off_t>(status.st_size, 0));
  return std::min(S_ISREG(status.st_mode) ? size + 1 : kFirstBlock, most);
}

// What filling one block found.
struct Filled {
  std::size_t bytes = 0;
  bool ended = false;  // the end of the file came before the block was full
  int error = 0;
};

Filled Fill(int descriptor, FileBytes& block) {
  Filled filled;
  while (filled.bytes < block.size()) {
    const ssize_t got =
        ::read(descriptor, block.data() + filled.bytes, block.size() - filled.bytes);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      filled.error = errno;
      return filled;
    }
    if (got == 0) {
      filled.ended = true;
      return filled;
    }
    filled.bytes += static_cast<std::size_t>(got);
  }
  return filled;
}

// The blocks as one buffer; each block is given back once it is copied.
FileBytes Joined(std::vector<FileBytes>& blocks, std::size_t total) {
  if (blocks.size() == 1) {
    return std::move(blocks.front());
  }
  FileBytes joined(total);
  std::size_t at = 0;
  for (FileBytes& block : blocks) {
    std::copy(block.begin(), block.end(), joined.begin() + static_cast<std::ptrdiff_t>(at));
    at += block.size();
    FileBytes().swap(block);
  }
  return joined;
}

}  // namespace

FileRead ReadFileBytes(const std::filesystem::path& path, std::size_t limit) {
  FileDescriptor file(OpenForReading(path));
  if (!file.valid()) {
    return {std::nullopt, errno};
  }
  return ReadDescriptorBytes(file.get(), limit);
}

FileRead ReadDescriptorBytes(int descriptor, std::size_t limit) {
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) {
    return {std::nullopt, errno};
  }
  if (S_ISDIR(status.st_mode)) {
    return {std::nullopt, EISDIR};
  }
  const std::size_t most = limit + 1;
  std::vector<FileBytes> blocks;
  std::size_t total = 0;
  std::size_t room = FirstRoom(status, most);
  while (total < most) {
    FileBytes block(std::min(room, most - total));
    const Filled filled = Fill(descriptor, block);
    if (filled.error != 0) {
      return {std::nullopt, filled.error};
    }
    block.resize(filled.bytes);
    total += filled.bytes;
    if (filled.bytes > 0 || blocks.empty()) {
      blocks.push_back(std::move(block));
    }
    if (filled.ended) {
      break;
    }
    room = std::max(std::min(room * 2, kLargestBlock), kFirstBlock);
  }
  if (total > limit) {
    return {std::nullopt, 0, true};
  }
  return {Joined(blocks, total), 0};
}

}  // namespace velbrin::platform
