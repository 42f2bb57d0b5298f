// Windows: every name in UTF-16, every file in binary (the C runtime's text mode would turn LF
// into CR LF and stop reading at byte 0x1A), and a rename that replaces its target.
// rand_s, the system's generator, is declared only when asked for.
#define _CRT_RAND_S
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <cstdlib>

#include "platform/FileCalls.h"
#include "platform/WindowsText.h"

namespace velbrin::platform {

int OpenForReading(const std::filesystem::path& path) {
  return ::_wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

int CreateNewFile(const std::filesystem::path& path) {
  return ::_wopen(path.c_str(), _O_RDWR | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                  _S_IREAD | _S_IWRITE);
}

// Windows files have no read, write and execute bits to pass on.
std::optional<NameStatus> StatusOfName(const std::filesystem::path& path) {
  if (::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
    return NameStatus{.exists = true, .regularFileMode = std::nullopt};
  }
  SetErrnoFromLastError();
  return errno == ENOENT ? std::optional<NameStatus>(NameStatus{}) : std::nullopt;
}

bool SetFileMode(int, unsigned) {
  return true;
}

bool ReplaceName(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0) {
    return true;
  }
  SetErrnoFromLastError();
  return false;
}

bool AddName(const std::filesystem::path& existing, const std::filesystem::path& name) {
  if (::CreateHardLinkW(name.c_str(), existing.c_str(), nullptr) != 0) {
    return true;
  }
  SetErrnoFromLastError();
  return false;
}

void RemoveName(const std::filesystem::path& name) {
  ::DeleteFileW(name.c_str());
}

bool SystemRandomBytes(std::span<unsigned char> bytes) {
  for (unsigned char& byte : bytes) {
    unsigned int value = 0;
    if (::rand_s(&value) != 0) {
      return false;
    }
    byte = static_cast<unsigned char>(value);
  }
  return true;
}

}  // namespace velbrin::platform
