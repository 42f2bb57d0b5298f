#include "cli/OutputList.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace velbrin::cli {
namespace {

// The nine switches in the order the run writes them.
using Switches = std::array<std::int32_t, 9>;

Switches SwitchesOf(const RunSettings& s) {
  Switches switches{};
  for (const OutputRow& row : kOutputs) {
    switches[IndexOf(row.output)] = s.outputs[row.output] ? 1 : 0;
  }
  return switches;
}

TEST(SelectOutputsTest, SwitchesOnExactlyWhatIsNamed) {
  struct Case {
    std::string list;
    Switches expected;
  };
  const Case cases[] = {
      {"adpcm.h,out", {0, 0, 1, 0, 0, 0, 0, 0, 1}},
      {"wav.h", {1, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"wav.m,adpcm.m,pcm.m,adpcm4.m", {0, 1, 0, 1, 0, 1, 0, 1, 0}},
      {"pcm.h,adpcm4.h", {0, 0, 0, 0, 1, 0, 1, 0, 0}},
      {"all", {1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {"out,all", {1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {"out,out", {0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {"", {0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {",pcm.m,,", {0, 0, 0, 0, 0, 1, 0, 0, 0}},
      // The dialog's names of the outputs, as its check boxes and the README write them.
      {"wav_.h,wav_.m", {1, 1, 0, 0, 0, 0, 0, 0, 0}},
      {"adpcm_.h,adpcm_.m,pcm_.h,pcm_.m", {0, 0, 1, 1, 1, 1, 0, 0, 0}},
      {"adpcm4_.h,adpcm4_.m,out", {0, 0, 0, 0, 0, 0, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    RunSettings settings;  // the dialog's defaults, which a list replaces entirely
    EXPECT_EQ(SelectOutputs(c.list, settings), "") << c.list;
    EXPECT_EQ(SwitchesOf(settings), c.expected) << c.list;
  }
}

TEST(SelectOutputsTest, TheDefaultListIsTheDialogsDefault) {
  RunSettings settings;
  SelectOutputs("all", settings);
  SelectOutputs("adpcm.h,out", settings);
  EXPECT_EQ(SwitchesOf(settings), SwitchesOf(RunSettings{}));
}

TEST(SelectOutputsTest, RefusesUnknownNamesAndChangesNothing) {
  for (const char* list : {"adpcm", "adpcm.h,wav", "ADPCM.H", " out", "out ", "all,none", ".h"}) {
    RunSettings settings;
    SelectOutputs("wav.m", settings);
    std::string error = SelectOutputs(list, settings);
    EXPECT_NE(error.find("unknown output"), std::string::npos) << list << ": " << error;
    EXPECT_EQ(SwitchesOf(settings), (Switches{0, 1, 0, 0, 0, 0, 0, 0, 0})) << list;
  }
}

TEST(SelectOutputsTest, NamesTheFirstUnknownItem) {
  RunSettings settings;
  EXPECT_NE(SelectOutputs("out,pcm.x,wav.y", settings).find("\"pcm.x\""), std::string::npos);
}

}  // namespace
}  // namespace velbrin::cli
