#include "job/DecimalNumber.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <variant>

namespace velbrin {
namespace {

using Parsed = std::variant<std::uint64_t, NumberRefusal>;

TEST(ParseDecimalNumberTest, TakesDecimalDigitsAndNothingElse) {
  struct Case {
    const char* text;
    Parsed expected;
  };
  constexpr auto kNotDigits = NumberRefusal::NotDecimalDigits;
  constexpr auto kTooLarge = NumberRefusal::OutOfRange;
  const Case cases[] = {
      {"0", std::uint64_t{0}},
      {"2000", std::uint64_t{2000}},
      {"010000", std::uint64_t{10000}},  // a leading zero is no octal
      {"18446744073709551615", std::uint64_t{UINT64_MAX}},
      {"18446744073709551616", kTooLarge},
      {"99999999999999999999", kTooLarge},
      {"", kNotDigits},
      {"-1", kNotDigits},
      {"+1", kNotDigits},
      {"0x7D0", kNotDigits},
      {" 1", kNotDigits},
      {"1 ", kNotDigits},
      {"1e3", kNotDigits},
      {"1.5", kNotDigits},
      {"abc", kNotDigits},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseDecimalNumber(c.text), c.expected) << '"' << c.text << '"';
  }
}

TEST(ParseDecimalNumberTest, RefusesWhatIsAboveTheLargestAllowed) {
  EXPECT_EQ(ParseDecimalNumber("4294967295", UINT32_MAX), Parsed{std::uint64_t{UINT32_MAX}});
  EXPECT_EQ(ParseDecimalNumber("4294967296", UINT32_MAX), Parsed{NumberRefusal::OutOfRange});
}

}  // namespace
}  // namespace velbrin
