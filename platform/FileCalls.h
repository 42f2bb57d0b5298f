#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace velbrin::platform {

// The file system's calls the writers and the readers make, as each system spells them. Each
// failure leaves the reason in errno, in POSIX's terms on every system, so that one sink puts
// it into words.

// The mode any newly created file asks for: the system takes the process's umask off it, so the
// mask is never read (reading it means setting it, which another thread's create would see).
inline constexpr unsigned kNewFileMode = 0666;

// A descriptor open for reading, in binary; -1 on failure.
int OpenForReading(const std::filesystem::path& path);

// A new file created for writing, in binary; -1 on failure, with EEXIST when the name is taken.
int CreateNewFile(const std::filesystem::path& path);

// What a name stands for now, not following a symbolic link: nothing, or something, with the
// read, write and execute bits of a regular file (none where the system has no such bits).
struct NameStatus {
  bool exists = false;
  std::optional<unsigned> regularFileMode;
};
// Nothing, with errno set, when the system cannot say.
std::optional<NameStatus> StatusOfName(const std::filesystem::path& path);

// Gives the open file the read, write and execute bits `mode`.
bool SetFileMode(int fd, unsigned mode);

// Gives `from`'s file the name `to`, replacing what `to` was.
bool ReplaceName(const std::filesystem::path& from, const std::filesystem::path& to);

// A second name for `existing`'s file (a hard link); fails where the file system has none.
bool AddName(const std::filesystem::path& existing, const std::filesystem::path& name);

// Takes the name away; its failure is of no use to report.
void RemoveName(const std::filesystem::path& name);

// Random bytes from the system's generator; false when it has none to give.
bool SystemRandomBytes(std::span<unsigned char> bytes);

}  // namespace velbrin::platform
