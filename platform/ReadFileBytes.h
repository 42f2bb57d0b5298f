#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>

#include "platform/FileBufferAllocator.h"

namespace velbrin::platform {

// A file's bytes, or why they could not be read.
struct FileRead {
  std::optional<FileBytes> bytes;
  int error = 0;          // the errno, when there are no bytes and the file is not too large
  bool tooLarge = false;  // more than the limit: reading stopped there, and nothing is kept
};

// A file's bytes, read into memory once, so that the WAV reader and libsndfile both look at the
// same copy. The path is opened once and read from that descriptor, so that a FIFO or a pipe
// serves as well as a file. Unlike a mapping, the copy stays valid when another program shrinks or
// rewrites the file meanwhile. Reads no more than `limit` bytes and one more: a file larger than
// `limit` is told by `tooLarge` without reading all of it, and its bytes are dropped at once.
// Nothing but the errno when the path cannot be opened or read (a missing file, a folder, no
// permission).
FileRead ReadFileBytes(const std::filesystem::path& path, std::size_t limit);

// The same from a descriptor already open (standard input), read from where it stands to its end
// or one byte past `limit`. The descriptor is left open. A stream is held in blocks while it is
// read, so that holding it never costs twice its size.
FileRead ReadDescriptorBytes(int descriptor, std::size_t limit);

}  // namespace velbrin::platform
