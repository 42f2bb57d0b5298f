#pragma once

#include <filesystem>

namespace velbrin::platform {

// A file with no name yet, in a folder, given its name only once it is complete: a new file then
// costs its folder one operation, and a program killed half-way leaves nothing behind.

// Opens one for writing in `folder`, with the mode a new file gets; -1 where the system or the
// file system has no unnamed files, and the caller writes a named temporary instead.
int OpenUnnamedFile(const std::filesystem::path& folder, unsigned mode);

// Gives the unnamed file `fd` the name `name`; false with errno set (EEXIST when it is taken).
bool LinkUnnamedFile(int fd, const std::filesystem::path& name);

}  // namespace velbrin::platform
