#include "export/WritePlotScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/export/Golden.h"

namespace velbrin {
namespace {

TEST(FormatPlotScript, MatchesTheGoldenScriptsByteForByte) {
  struct Case {
    const char* golden;
    std::vector<std::uint8_t> values;
  };
  const Case cases[] = {
      {"three_values.m", {128, 127, 0}},
      {"no_values.m", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    EXPECT_EQ(FormatPlotScript(c.values), testing::ReadGolden(c.golden));
  }
}

TEST(FormatPlotScript, OneValueGivesARangeEndingAtZero) {
  EXPECT_EQ(FormatPlotScript(std::vector<std::uint8_t>{7}),
            "t=0:1:0;\r\ny=[7 ];\r\nplot(t,y,'r');");
}

// Never read as signed: 128 to 255 stay positive.
TEST(FormatPlotScript, WritesAllByteValuesInDecimal) {
  std::vector<std::uint8_t> values(256);
  std::string list;
  for (int value = 0; value < 256; ++value) {
    values[static_cast<std::size_t>(value)] = static_cast<std::uint8_t>(value);
    list += std::to_string(value) + " ";
  }
  EXPECT_EQ(FormatPlotScript(values), "t=0:1:255;\r\ny=[" + list + "];\r\nplot(t,y,'r');");
}

}  // namespace
}  // namespace velbrin
