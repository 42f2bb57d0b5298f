/*
 * Reduces what stat says of a path or a descriptor to one device and inode pair, so identities
 * from either source compare directly.
 */
#include "platform/FileIdentity.h"

#include <sys/stat.h>

namespace velbrin::platform {
namespace {

FileIdentity IdentityOf(const struct stat& status) {
  return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

}  // namespace

std::optional<FileIdentity> IdentityOfPath(const std::filesystem::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    // Any failure ends here, a folder that may not be searched as well as a missing name.
    return std::nullopt;
  }
  return IdentityOf(status);
}

std::optional<FileIdentity> IdentityOfDescriptor(int descriptor) {
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) {
    return std::nullopt;
  }
  return IdentityOf(status);
}

}  // namespace velbrin::platform
