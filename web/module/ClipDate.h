#pragma once

#include <cstdint>
#include <optional>

namespace velbrin::web {

// The date the headers carry for as long as it lives: a fixed time (seconds since the epoch) is
// given to the core as SOURCE_DATE_EPOCH, as the command line is given it; none means the clock.
class ClipDate {
 public:
  explicit ClipDate(std::optional<std::int64_t> seconds);
  ~ClipDate();
  ClipDate(const ClipDate&) = delete;
  ClipDate& operator=(const ClipDate&) = delete;
};

}  // namespace velbrin::web
