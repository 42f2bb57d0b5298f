/*
 * Takes the first field of /proc/self/statm, the total virtual size, which counts pages, not
 * bytes.
 */
#include <unistd.h>

#include <fstream>

#include "platform/AddressSpace.h"

namespace velbrin::platform {

std::uint64_t AddressSpaceInUse() {
  std::ifstream statm("/proc/self/statm");
  std::uint64_t pages = 0;
  statm >> pages;
  return statm ? pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE)) : 0;
}

}  // namespace velbrin::platform
