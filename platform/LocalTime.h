#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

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

// The date a run's headers carry: a fixed time, in seconds since 1970-01-01 00:00 UTC, or the
// local clock when none. 64-bit on every system, so that a 32-bit time_t (the page's) takes the
// same dates as the command line.
struct HeaderDate {
  std::optional<std::int64_t> fixedSeconds;

  friend bool operator==(const HeaderDate&, const HeaderDate&) = default;
};

// Seconds since the epoch from a SOURCE_DATE_EPOCH value: decimal digits only, nothing otherwise.
std::optional<std::int64_t> ParseSourceDateEpoch(std::string_view value);

// SOURCE_DATE_EPOCH's value in the environment; nothing when unset. A front end reads it once, at
// its start, and gives the date it asks for to the run: nothing inside the program reads it.
std::optional<std::string_view> SourceDateEpochVariable();

// The date a SOURCE_DATE_EPOCH value asks for (the reproducible-builds convention: regenerated
// headers stay byte-identical), or why it cannot date the headers, naming the variable and its
// value (ASCII: other bytes of the value are escaped). Unset or empty is the clock, as a shell's
// "${SOURCE_DATE_EPOCH:-}" reads it. A malformed value never falls back to the clock.
std::variant<HeaderDate, Message> HeaderDateFromSourceDateEpoch(
    std::optional<std::string_view> value);

// Why a fixed date is past what the headers' calendar shows, in the words a SOURCE_DATE_EPOCH of
// the same seconds gets; nothing for the clock or a date the headers can show.
std::optional<Message> HeaderDateProblem(const HeaderDate& date);

// The date's time: a fixed one in UTC, whatever the machine's zone; otherwise the local time. A
// fixed date the headers cannot show throws std::invalid_argument with the problem's text.
ClockReading ReadClock(const HeaderDate& date);

}  // namespace velbrin::platform
