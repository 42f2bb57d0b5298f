#include "platform/LocalTime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>

#include "tests/support/ScopedEnvironment.h"

namespace velbrin::platform {
namespace {

// 2008-03-07 14:05 UTC, the time of the golden headers.
constexpr std::int64_t kEpoch = 1204898700;
constexpr ClockReading kEpochClock{2008, 3, 7, 14, 5};

TEST(ParseSourceDateEpoch, TakesDecimalDigitsOnly) {
  struct Case {
    const char* value;
    std::optional<std::int64_t> seconds;
  };
  const Case cases[] = {
      {"0", 0},
      {"1204898700", kEpoch},
      {"007", 7},
      {"2147483648", 2147483648},  // past a 32-bit time_t, as the page's is
      {"", std::nullopt},
      {"-1", std::nullopt},
      {"+1", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"1.5", std::nullopt},
      {"12a", std::nullopt},
      {"99999999999999999999", std::nullopt},  // beyond 64 bits
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseSourceDateEpoch(c.value), c.seconds) << '"' << c.value << '"';
  }
}

// Reproducible headers: the same seconds give the same time whatever the machine's zone, by a
// calendar of 64-bit seconds, past 2038 and up to the last minute of 9999.
TEST(ReadClock, ShowsAFixedDateInUtc) {
  testing::ScopedEnvironment zone("TZ", "CST-8");
  struct Case {
    std::int64_t seconds;
    ClockReading shown;
  };
  const Case cases[] = {
      {0, {1970, 1, 1, 0, 0}},
      {kEpoch, kEpochClock},
      {2147483647, {2038, 1, 19, 3, 14}},
      {2147483648 + 60, {2038, 1, 19, 3, 15}},
      {4107542400, {2100, 3, 1, 0, 0}},  // 2100 has no 29 February
      {253402300799, {9999, 12, 31, 23, 59}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadClock(HeaderDate{c.seconds}), c.shown) << c.seconds;
    EXPECT_EQ(HeaderDateProblem(HeaderDate{c.seconds}), std::nullopt) << c.seconds;
  }
}

ClockReading LocalNow() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min};
}

// Unset and empty alike leave the headers to the clock.
TEST(HeaderDateFromSourceDateEpoch, LeavesTheHeadersToTheLocalClockWhenUnsetOrEmpty) {
  testing::ScopedEnvironment zone("TZ", "CST-8");
  for (const std::optional<std::string_view> value :
       {std::optional<std::string_view>(), std::optional<std::string_view>("")}) {
    const auto date = HeaderDateFromSourceDateEpoch(value);
    ASSERT_TRUE(std::holds_alternative<HeaderDate>(date));
    EXPECT_EQ(std::get<HeaderDate>(date), HeaderDate{});
    ClockReading before = LocalNow();
    ClockReading reading = ReadClock(std::get<HeaderDate>(date));
    ClockReading after = LocalNow();
    EXPECT_TRUE(reading == before || reading == after);
  }
  EXPECT_EQ(std::get<HeaderDate>(HeaderDateFromSourceDateEpoch("1204898700")), HeaderDate{kEpoch});
}

// A value that is set but is no time is refused, never replaced by the clock: the problem names
// the variable and shows the value with every byte that could upset a message escaped.
TEST(HeaderDateFromSourceDateEpoch, NamesTheVariableAndTheValueItRefuses) {
  constexpr const char* kNotDigits = "decimal digits";
  constexpr const char* kTooLarge = "out of range";
  struct Case {
    const char* value;
    const char* shown;
    const char* why;
  };
  const Case cases[] = {
      {"abc", "SOURCE_DATE_EPOCH=\"abc\"", kNotDigits},
      {"-1", "SOURCE_DATE_EPOCH=\"-1\"", kNotDigits},
      {" 1700000000", "SOURCE_DATE_EPOCH=\" 1700000000\"", kNotDigits},
      {"1700000000x", "SOURCE_DATE_EPOCH=\"1700000000x\"", kNotDigits},
      {"1\n2\"\xE4", "SOURCE_DATE_EPOCH=\"1\\x0A2\\\"\\xE4\"", kNotDigits},
      {"99999999999999999999", "SOURCE_DATE_EPOCH=\"99999999999999999999\"", kTooLarge},
      // The year 10000, the first a four-digit date cannot show.
      {"253402300800", "SOURCE_DATE_EPOCH=\"253402300800\"", kTooLarge},
      // A year past INT_MAX - 1900: the calendar's int would wrap on adding 1900.
      {"67768036191676800", "SOURCE_DATE_EPOCH=\"67768036191676800\"", kTooLarge},
  };
  for (const Case& c : cases) {
    const auto date = HeaderDateFromSourceDateEpoch(c.value);
    ASSERT_TRUE(std::holds_alternative<Message>(date)) << c.value;
    const std::string problem = std::get<Message>(date).Rendered();
    EXPECT_EQ(problem.rfind(c.shown, 0), 0U) << problem;
    EXPECT_NE(problem.find(c.why), std::string::npos) << problem;
  }
}

// A fixed date given by a front end past what the calendar shows is refused in the same words as
// the variable's, and is never shown as some other year.
TEST(HeaderDateProblem, RefusesADateTheHeadersCannotShow) {
  for (const std::int64_t seconds : {std::int64_t{-1}, std::int64_t{253402300800}}) {
    const std::string problem =
        HeaderDateProblem(HeaderDate{seconds}).value_or(Message()).Rendered();
    EXPECT_NE(problem.find("SOURCE_DATE_EPOCH=\"" + std::to_string(seconds) + "\" is out of range"),
              std::string::npos)
        << problem;
    EXPECT_THROW(ReadClock(HeaderDate{seconds}), std::invalid_argument) << seconds;
  }
}

}  // namespace
}  // namespace velbrin::platform
