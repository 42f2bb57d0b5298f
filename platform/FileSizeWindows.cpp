/*
 * Reads size and kind through the C runtime's 64-bit status calls, whose st_size also holds files
 * of 4 GiB and more.
 */
#include <sys/stat.h>

#include "platform/FileSize.h"

namespace velbrin::platform {
namespace {

FileSize SizeOf(const struct _stat64& status) {
  // The file type is a value within the _S_IFMT bits, so the mode is masked before it is compared.
  return {(status.st_mode & _S_IFMT) == _S_IFREG, static_cast<std::uintmax_t>(status.st_size)};
}

}  // namespace

std::optional<FileSize> SizeOfPath(const std::filesystem::path& path) {
  struct _stat64 status {};
  return ::_wstat64(path.c_str(), &status) == 0 ? std::optional(SizeOf(status)) : std::nullopt;
}

std::optional<FileSize> SizeOfDescriptor(int descriptor) {
  struct _stat64 status {};
  return ::_fstat64(descriptor, &status) == 0 ? std::optional(SizeOf(status)) : std::nullopt;
}

}  // namespace velbrin::platform
