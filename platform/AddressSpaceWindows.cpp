// Windows limits no process's address space as RLIMIT_AS does, so nothing needs reckoning.
#include "platform/AddressSpace.h"

namespace velbrin::platform {

std::uint64_t AddressSpaceInUse() {
  return 0;
}

}  // namespace velbrin::platform
