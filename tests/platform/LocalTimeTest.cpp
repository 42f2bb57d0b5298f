#include "platform/LocalTime.h"

#include <gtest/gtest.h>

#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>

#include "tests/support/ScopedEnvironment.h"

namespace velbrin::platform {
namespace {

// 2008-03-07 14:05 UTC, the time of the golden headers.
constexpr const char* kEpoch = "1204898700";
constexpr ClockReading kEpochClock{2008, 3, 7, 14, 5};

TEST(ParseSourceDateEpoch, TakesDecimalDigitsOnly) {
  struct Case {
    const char* value;
    std::optional<std::time_t> seconds;
  };
  const Case cases[] = {
      {"0", 0},
      {"1204898700", 1204898700},
      {"007", 7},
      {"", std::nullopt},
      {"-1", std::nullopt},
      {"+1", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"1.5", std::nullopt},
      {"12a", std::nullopt},
      {"99999999999999999999", std::nullopt},  // beyond time_t
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseSourceDateEpoch(c.value), c.seconds) << '"' << c.value << '"';
  }
}

// Reproducible headers: the same epoch gives the same time whatever the machine's zone.
TEST(ReadClock, UsesSourceDateEpochInUtc) {
  testing::ScopedEnvironment zone("TZ", "CST-8");
  testing::ScopedEnvironment epoch("SOURCE_DATE_EPOCH", kEpoch);
  EXPECT_EQ(ReadClock(), kEpochClock);
}

ClockReading LocalNow() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min};
}

// Unset and empty alike leave the headers to the clock.
TEST(ReadClock, ReadsTheLocalTimeWhenTheEpochIsUnsetOrEmpty) {
  testing::ScopedEnvironment zone("TZ", "CST-8");
  for (const char* value : {static_cast<const char*>(nullptr), ""}) {
    testing::ScopedEnvironment epoch("SOURCE_DATE_EPOCH", value);
    ClockReading before = LocalNow();
    ClockReading reading = ReadClock();
    ClockReading after = LocalNow();
    EXPECT_TRUE(reading == before || reading == after) << (value ? value : "unset");
    EXPECT_EQ(SourceDateEpochProblem(), std::nullopt);
  }
}

// A value that is set but is no time is refused, never replaced by the clock: the problem names
// the variable and shows the value with every byte that could upset a message escaped.
TEST(SourceDateEpochProblem, NamesTheVariableAndItsValueAndReadClockRefusesIt) {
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
    testing::ScopedEnvironment epoch("SOURCE_DATE_EPOCH", c.value);
    const std::string problem = SourceDateEpochProblem().value_or(Message()).Rendered();
    EXPECT_EQ(problem.rfind(c.shown, 0), 0U) << problem;
    EXPECT_NE(problem.find(c.why), std::string::npos) << problem;
    EXPECT_THROW(ReadClock(), std::invalid_argument) << c.value;
  }
  testing::ScopedEnvironment epoch("SOURCE_DATE_EPOCH", kEpoch);
  EXPECT_EQ(SourceDateEpochProblem(), std::nullopt);
}

TEST(ReadClock, TakesTheLastMinuteOfTheYear9999) {
  testing::ScopedEnvironment epoch("SOURCE_DATE_EPOCH", "253402300799");
  EXPECT_EQ(SourceDateEpochProblem(), std::nullopt);
  EXPECT_EQ(ReadClock(), (ClockReading{9999, 12, 31, 23, 59}));
}

}  // namespace
}  // namespace velbrin::platform
