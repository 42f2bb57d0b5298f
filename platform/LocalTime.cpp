#include "platform/LocalTime.h"

#include "platform/ComposeMessage.h"
#include "platform/LocalClock.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace velbrin::platform {
namespace {

constexpr const char* kVariable = "SOURCE_DATE_EPOCH";

// The headers print the year as it is; past four digits their date line would change its shape,
// and past the calendar's int the year itself would wrap.
constexpr int kLatestYear = 9999;
constexpr int kYearsBeforeTm = 1900;

ClockReading FromBrokenDown(const std::tm& tm) {
  return {tm.tm_year + kYearsBeforeTm, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min};
}

bool Showable(std::int64_t seconds) {
  using namespace std::chrono;
  constexpr sys_days kAfterLatestYear = year_month_day{year{kLatestYear + 1}, January, day{1}};
  return seconds >= 0 && seconds < kAfterLatestYear.time_since_epoch() / 1s;
}

// Worked out by the calendar of the standard library on 64-bit seconds, as the C library's gmtime
// is not every system's to the same year (Windows' stops at 3000, a 32-bit time_t at 2038).
ClockReading UtcTime(std::int64_t seconds) {
  using namespace std::chrono;
  const sys_seconds time{std::chrono::seconds{seconds}};
  const sys_days date = floor<days>(time);
  const year_month_day calendar{date};
  const hh_mm_ss clock{time - date};
  return ClockReading{
      static_cast<int>(calendar.year()), static_cast<int>(static_cast<unsigned>(calendar.month())),
      static_cast<int>(static_cast<unsigned>(calendar.day())),
      static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count())};
}

bool IsDigits(std::string_view value) {
  return !value.empty() &&
         std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The value as a C string literal would show it, so that no byte of it can upset a message.
std::string Quoted(std::string_view value) {
  std::string quoted = "\"";
  for (char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      quoted += {'\\', c};
    } else if (byte >= 0x20 && byte < 0x7f) {
      quoted += c;
    } else {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      quoted += escape;
    }
  }
  return quoted + "\"";
}

Message OutOfRange(std::string_view digits) {
  return Compose("{0}={1} is out of range: the headers show the years 1970 to {2}",
                 {VerbatimText{kVariable}, VerbatimText{Quoted(digits)}, kLatestYear});
}

}  // namespace

std::optional<std::int64_t> ParseSourceDateEpoch(std::string_view value) {
  if (value.empty() || value.front() < '0' || value.front() > '9') {
    return std::nullopt;
  }
  std::int64_t seconds = 0;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
  if (error != std::errc{} || end != value.data() + value.size()) {
    return std::nullopt;
  }
  return seconds;
}

std::optional<std::string_view> SourceDateEpochVariable() {
  const char* value = std::getenv(kVariable);
  if (value == nullptr) {
    return std::nullopt;
  }
  return value;
}

std::variant<HeaderDate, Message> HeaderDateFromSourceDateEpoch(
    std::optional<std::string_view> value) {
  if (!value || value->empty()) {
    return HeaderDate{};
  }
  if (const std::optional<std::int64_t> seconds = ParseSourceDateEpoch(*value);
      seconds && Showable(*seconds)) {
    return HeaderDate{*seconds};
  }
  if (IsDigits(*value)) {
    return OutOfRange(*value);
  }
  return Compose(
      "{0}={1} is not a time: it must be the seconds since 1970-01-01 00:00 UTC in decimal "
      "digits, or unset",
      {VerbatimText{kVariable}, VerbatimText{Quoted(*value)}});
}

std::optional<Message> HeaderDateProblem(const HeaderDate& date) {
  if (!date.fixedSeconds || Showable(*date.fixedSeconds)) {
    return std::nullopt;
  }
  return OutOfRange(std::to_string(*date.fixedSeconds));
}

ClockReading ReadClock(const HeaderDate& date) {
  if (!date.fixedSeconds) {
    return FromBrokenDown(LocalTimeNow());
  }
  if (std::optional<Message> problem = HeaderDateProblem(date)) {
    throw std::invalid_argument(problem->Rendered());
  }
  return UtcTime(*date.fixedSeconds);
}

}  // namespace velbrin::platform
