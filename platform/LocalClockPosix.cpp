/*
 * Breaks the current time down into a local through localtime_r.
 */
#include "platform/LocalClock.h"

namespace velbrin::platform {

std::tm LocalTimeNow() {
  std::tm tm{};
  const std::time_t now = std::time(nullptr);
  localtime_r(&now, &tm);
  return tm;
}

}  // namespace velbrin::platform
