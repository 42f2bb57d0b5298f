#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Message.h"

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

// Why SOURCE_DATE_EPOCH cannot date the headers, naming the variable and its value (ASCII: other
// bytes of the value are escaped); nothing when it is unset, empty, or a time the calendar can
// show. An empty value counts as unset, as a shell's "${SOURCE_DATE_EPOCH:-}" reads it. A front end
// asks before a run, so that a malformed value refuses the run before anything is read.
std::optional<Message> SourceDateEpochProblem();

// The time of SOURCE_DATE_EPOCH, in UTC, when it is set (the reproducible-builds convention:
// regenerated headers stay byte-identical); the local time when it is unset or empty. A malformed
// value never falls back to the clock: it throws std::invalid_argument with the problem's text.
ClockReading ReadClock();

}  // namespace velbrin::platform
