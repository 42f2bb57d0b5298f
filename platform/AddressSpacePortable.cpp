// No portable call tells: the workers' room is then reckoned from the limit alone.
#include "platform/AddressSpace.h"

namespace velbrin::platform {

std::uint64_t AddressSpaceInUse() {
  return 0;
}

}  // namespace velbrin::platform
