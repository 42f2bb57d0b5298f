#pragma once

#include <ctime>
#include <optional>
#include <string_view>

namespace velbrin::platform {

// The five numbers a header prints of the time it was made.
struct ClockReading {
  int year = 0;
  int month = 0;  // 1 to 12
  int day = 0;    // 1 to 31
  int hour = 0;   // 0 to 23
  int minute = 0;

  friend bool operator==(const ClockReading&, const ClockReading&) = default;
};

// Seconds since the epoch from a SOURCE_DATE_EPOCH value: decimal digits only, nothing otherwise.
std::optional<std::time_t> ParseSourceDateEpoch(std::string_view value);

// The time of SOURCE_DATE_EPOCH, in UTC, when it is set and valid (the reproducible-builds
// convention: regenerated headers stay byte-identical); the local time otherwise.
ClockReading ReadClock();

}  // namespace velbrin::platform
