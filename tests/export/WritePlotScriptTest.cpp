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

// Every byte value, never read as signed, and lists long enough to cross the blocks the values
// are built in.
TEST(FormatPlotScript, WritesEveryValueInDecimalWithItsSpace) {
  for (std::size_t count : {256u, 257u, 65536u, 131071u}) {
    SCOPED_TRACE(count);
    std::vector<std::uint8_t> values(count);
    std::string list;
    for (std::size_t i = 0; i < count; ++i) {
      values[i] = static_cast<std::uint8_t>(i * 37);  // all 256 values in every 256
      list += std::to_string(values[i]) + " ";
    }
    EXPECT_EQ(FormatPlotScript(values),
              "t=0:1:" + std::to_string(count - 1) + ";\r\ny=[" + list + "];\r\nplot(t,y,'r');");
  }
}

}  // namespace
}  // namespace velbrin
