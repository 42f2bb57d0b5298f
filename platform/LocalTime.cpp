#include "platform/LocalTime.h"

#include <charconv>
#include <cstdlib>

namespace velbrin::platform {
namespace {

ClockReading FromBrokenDown(const std::tm& tm) {
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min};
}

}  // namespace

std::optional<std::time_t> ParseSourceDateEpoch(std::string_view value) {
  if (value.empty() || value.front() < '0' || value.front() > '9') {
    return std::nullopt;
  }
  // Parsed as time_t itself, so that a value the clock cannot hold is refused, not truncated.
  std::time_t seconds = 0;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
  if (error != std::errc{} || end != value.data() + value.size()) {
    return std::nullopt;
  }
  return seconds;
}

ClockReading ReadClock() {
  std::tm tm{};
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
    if (auto seconds = ParseSourceDateEpoch(epoch); seconds && gmtime_r(&*seconds, &tm)) {
      return FromBrokenDown(tm);
    }
  }
  std::time_t now = std::time(nullptr);
  localtime_r(&now, &tm);
  return FromBrokenDown(tm);
}

}  // namespace velbrin::platform
