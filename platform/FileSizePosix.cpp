/*
 * Asks the system for the status of a path or a descriptor and takes the size and the regular-file
 * flag from it in one helper.
 */
#include <sys/stat.h>

#include "platform/FileSize.h"

namespace velbrin::platform {
namespace {

FileSize SizeOf(const struct stat& status) {
  // A pipe's or device's st_size is passed on too, with regular false, so the flag is checked
  // before bytes is used.
  return {S_ISREG(status.st_mode), static_cast<std::uintmax_t>(status.st_size)};
}

}  // namespace

std::optional<FileSize> SizeOfPath(const std::filesystem::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? std::optional(SizeOf(status)) : std::nullopt;
}

std::optional<FileSize> SizeOfDescriptor(int descriptor) {
  struct stat status {};
  return ::fstat(descriptor, &status) == 0 ? std::optional(SizeOf(status)) : std::nullopt;
}

}  // namespace velbrin::platform
