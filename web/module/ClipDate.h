#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace velbrin::web {

// The date the headers carry for as long as it lives: a fixed time (seconds since the epoch, in
// decimal digits) is given to the core as SOURCE_DATE_EPOCH, as the command line is given it, so
// that the core's rule refuses the same values; none means the clock.
class ClipDate {
 public:
  explicit ClipDate(const std::optional<std::string>& seconds);
  ~ClipDate();
  ClipDate(const ClipDate&) = delete;
  ClipDate& operator=(const ClipDate&) = delete;
};

}  // namespace velbrin::web
