#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace velbrin::platform {

// What makes a file the same file under any of its names: its device and inode. A recording read
// from a descriptor (standard input) has no name to compare an output's name with.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;

  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of the file a path names, following links; nothing when it does not exist.
std::optional<FileIdentity> IdentityOfPath(const std::filesystem::path& path);

// The identity of the file an open descriptor reads; nothing when the system cannot tell.
std::optional<FileIdentity> IdentityOfDescriptor(int descriptor);

}  // namespace velbrin::platform
