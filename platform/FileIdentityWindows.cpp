// Windows has no inode (stat's st_ino is always 0): a file is its volume's serial number and its
// index on that volume.
#include <io.h>
#include <windows.h>

#include "platform/FileIdentity.h"

namespace velbrin::platform {
namespace {

std::optional<FileIdentity> IdentityOfHandle(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION information{};
  if (handle == INVALID_HANDLE_VALUE || ::GetFileInformationByHandle(handle, &information) == 0) {
    return std::nullopt;
  }
  return FileIdentity{
      .device = information.dwVolumeSerialNumber,
      .inode = std::uint64_t{information.nFileIndexHigh} << 32 | information.nFileIndexLow};
}

}  // namespace

std::optional<FileIdentity> IdentityOfPath(const std::filesystem::path& path) {
  // No access asked: reading the file's information needs none, and a folder opens too.
  HANDLE handle =
      ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  const std::optional<FileIdentity> identity = IdentityOfHandle(handle);
  if (handle != INVALID_HANDLE_VALUE) {
    ::CloseHandle(handle);
  }
  return identity;
}

std::optional<FileIdentity> IdentityOfDescriptor(int descriptor) {
  return IdentityOfHandle(reinterpret_cast<HANDLE>(::_get_osfhandle(descriptor)));
}

}  // namespace velbrin::platform
