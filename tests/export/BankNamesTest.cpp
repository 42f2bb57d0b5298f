#include "export/BankNames.h"

#include <gtest/gtest.h>

#include <vector>

namespace velbrin {
namespace {

TEST(ClipTag, UpperCasesAndTurnsEveryOtherCharacterIntoAnUnderscore) {
  struct Case {
    std::string_view title;
    std::optional<std::string> tag;
  };
  const Case cases[] = {
      {"door-bell", "DOOR_BELL"},
      {"One", "ONE"},
      {"7", "7"},
      {"a b.c", "A_B_C"},
      {"caf\xc3\xa9", "CAF_"},                     // one character, two UTF-8 bytes: one '_'
      {"\xe9\x97\xa8\xe9\x93\x83 2", "___2"},      // two Chinese characters and a space
      {"\xe9\x97\xa8\xe9\x93\x83", std::nullopt},  // nothing but underscores: no name
      {"--", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClipTag(c.title), c.tag) << c.title;
  }
}

TEST(BankNameClashes, NamesEveryNameDeclaredTwiceAndWhoDeclaresIt) {
  struct Case {
    std::string_view bank;
    std::vector<TaggedClip> clips;
    std::vector<std::string> clashes;
  };
  const Case cases[] = {
      {"sounds", {{"door-bell.wav", "DOOR_BELL"}, {"one.wav", "ONE"}}, {}},
      {"sounds",
       {{"door-bell.wav", "DOOR_BELL"}, {"door_bell.wav", "DOOR_BELL"}},
       {"SOUNDS_DOOR_BELL: door-bell.wav's enumerator and door_bell.wav's enumerator",
        "SOUNDS_DOOR_BELL_BYTES: door-bell.wav's byte count and door_bell.wav's byte count",
        "SOUNDS_DOOR_BELL_SAMPLES: door-bell.wav's sample count and door_bell.wav's sample "
        "count"}},
      {"sounds",
       {{"count.wav", "COUNT"}},
       {"SOUNDS_COUNT: the clip count and count.wav's enumerator"}},
      {"sounds",
       {{"a.wav", "A"}, {"a-bytes.wav", "A_BYTES"}},
       {"SOUNDS_A_BYTES: a.wav's byte count and a-bytes.wav's enumerator"}},
      {"sounds", {{"hum.wav", "HUM"}, {"hum-loop-start.wav", "HUM_LOOP_START"}}, {}},
      {"sounds",
       {{"hum.wav", "HUM", true}, {"hum-loop-start.wav", "HUM_LOOP_START"}},
       {"SOUNDS_HUM_LOOP_START: hum.wav's loop start and hum-loop-start.wav's enumerator"}},
      {"velbrin",
       {{"flash.wav", "FLASH"}},
       {"VELBRIN_FLASH: velbrin_decoder.h and flash.wav's enumerator"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BankNameClashes(BankNames(c.bank), c.clips), c.clashes) << c.bank;
  }
}

}  // namespace
}  // namespace velbrin
