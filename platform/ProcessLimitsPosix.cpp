#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>

#include "platform/ProcessLimits.h"

namespace velbrin::platform {
namespace {

std::optional<std::uint64_t> Limit(int resource) {
  rlimit limit{};
  if (::getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
    return std::nullopt;
  }
  return limit.rlim_cur;
}

}  // namespace

unsigned ProcessorsOnline() {
  const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
  return online > 0 ? static_cast<unsigned>(online) : 1;
}

std::optional<std::uint64_t> AddressSpaceLimit() {
  return Limit(RLIMIT_AS);
}

std::optional<std::uint64_t> ThreadStackLimit() {
  const std::optional<std::uint64_t> stack = Limit(RLIMIT_STACK);
  return stack ? std::optional<std::uint64_t>(std::max<std::uint64_t>(*stack, 1)) : std::nullopt;
}

}  // namespace velbrin::platform
