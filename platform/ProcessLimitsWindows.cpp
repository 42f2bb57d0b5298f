// Windows limits neither a process's address space nor, by a setting, its threads' stacks.
#include <thread>

#include "platform/ProcessLimits.h"

namespace velbrin::platform {

unsigned ProcessorsOnline() {
  const unsigned online = std::thread::hardware_concurrency();
  return online > 0 ? online : 1;
}

std::optional<std::uint64_t> AddressSpaceLimit() {
  return std::nullopt;
}

std::optional<std::uint64_t> ThreadStackLimit() {
  return std::nullopt;
}

}  // namespace velbrin::platform
