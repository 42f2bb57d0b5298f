#include "export/BankNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace velbrin {

void PrintTo(const Declaration& declaration, std::ostream* out) {
  *out << static_cast<int>(declaration.declarer) << ":" << declaration.source;
}

void PrintTo(const NameClash& clash, std::ostream* out) {
  *out << clash.name << " {";
  for (const Declaration& declaration : clash.declarations) {
    PrintTo(declaration, out);
    *out << " ";
  }
  *out << "}";
}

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
    std::vector<NameClash> clashes;
  };
  using enum Declarer;
  const Case cases[] = {
      {"sounds", {{"door-bell.wav", "DOOR_BELL"}, {"one.wav", "ONE"}}, {}},
      {"sounds",
       {{"door-bell.wav", "DOOR_BELL"}, {"door_bell.wav", "DOOR_BELL"}},
       {{"SOUNDS_DOOR_BELL",
         {{ClipEnumerator, "door-bell.wav"}, {ClipEnumerator, "door_bell.wav"}}},
        {"SOUNDS_DOOR_BELL_BYTES", {{ClipBytes, "door-bell.wav"}, {ClipBytes, "door_bell.wav"}}},
        {"SOUNDS_DOOR_BELL_SAMPLES",
         {{ClipSamples, "door-bell.wav"}, {ClipSamples, "door_bell.wav"}}}}},
      {"sounds",
       {{"count.wav", "COUNT"}},
       {{"SOUNDS_COUNT", {{ClipCount, {}}, {ClipEnumerator, "count.wav"}}}}},
      {"sounds",
       {{"a.wav", "A"}, {"a-bytes.wav", "A_BYTES"}},
       {{"SOUNDS_A_BYTES", {{ClipBytes, "a.wav"}, {ClipEnumerator, "a-bytes.wav"}}}}},
      {"sounds",
       {{"velbrin-bank-h.wav", "VELBRIN_BANK_H"}},
       {{"SOUNDS_VELBRIN_BANK_H", {{IncludeGuard, {}}, {ClipEnumerator, "velbrin-bank-h.wav"}}}}},
      {"sounds", {{"hum.wav", "HUM"}, {"hum-loop-start.wav", "HUM_LOOP_START"}}, {}},
      {"sounds",
       {{"hum.wav", "HUM", true}, {"hum-loop-start.wav", "HUM_LOOP_START"}},
       {{"SOUNDS_HUM_LOOP_START",
         {{ClipLoopStart, "hum.wav"}, {ClipEnumerator, "hum-loop-start.wav"}}}}},
      // The macros of what the bank includes, and of the build.
      {"velbrin",
       {{"flash.wav", "FLASH"}},
       {{"VELBRIN_FLASH", {{Macro, "velbrin_decoder.h"}, {ClipEnumerator, "flash.wav"}}}}},
      {"uint8",
       {{"max.wav", "MAX"}},
       {{"UINT8_MAX", {{Macro, "<stdint.h>"}, {ClipEnumerator, "max.wav"}}}}},
      {"UINT_LEAST16",
       {{"width.wav", "WIDTH"}},
       {{"UINT_LEAST16_WIDTH", {{Macro, "<stdint.h>"}, {ClipEnumerator, "width.wav"}}}}},
      {"intmax",
       {{"c.wav", "C"}},
       {{"INTMAX_C", {{Macro, "<stdint.h>"}, {ClipEnumerator, "c.wav"}}}}},
      {"Pgm",
       {{"p.wav", "P"}},
       {{"PGM_P", {{Macro, "<avr/pgmspace.h>"}, {ClipEnumerator, "p.wav"}}}}},
      {"sreg",
       {{"i.wav", "I"}},
       {{"SREG_I", {{Macro, "<avr/common.h>"}, {ClipEnumerator, "i.wav"}}}}},
      {"f", {{"cpu.wav", "CPU"}}, {{"F_CPU", {{Macro, "-DF_CPU"}, {ClipEnumerator, "cpu.wav"}}}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BankNameClashes(BankNames(c.bank), c.clips), c.clashes) << c.bank;
  }
}

// The macros the build's own C compiler defines in <stdint.h> (C23's included), each the name of
// a clip's enumerator in a bank of the part before its first '_'.
std::vector<std::string> StdintMacros() {
  const std::string command = "printf '#include <stdint.h>\\n' | '" +
                              std::string(VELBRIN_C_COMPILER) + "' -std=c2x -dM -E -x c -";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::vector<std::string> macros;
  char line[512];
  while (pipe && std::fgets(line, sizeof line, pipe.get())) {
    std::istringstream words(line);
    std::string define;
    std::string name;
    words >> define >> name;
    name = name.substr(0, name.find('('));
    const bool bankShaped = !name.empty() && name.front() != '_' &&
                            name.find('_') != std::string::npos &&
                            std::all_of(name.begin(), name.end(), [](char c) {
                              return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
                            });
    if (define == "#define" && bankShaped) {
      macros.push_back(name);
    }
  }
  return macros;
}

TEST(BankNameClashes, RefusesEveryMacroOfTheCompilersStdint) {
  const std::vector<std::string> macros = StdintMacros();
  ASSERT_GT(macros.size(), 50u) << "the compiler's <stdint.h> was not read";
  for (const std::string& macro : macros) {
    const std::size_t split = macro.find('_');
    const TaggedClip clip{"clip.wav", macro.substr(split + 1)};
    EXPECT_FALSE(BankNameClashes(BankNames(macro.substr(0, split)), {&clip, 1}).empty()) << macro;
  }
}

// Every upper-case name velbrin_decoder.h declares, under any condition, is one a bank refuses.
TEST(BankNameClashes, RefusesEveryNameOfTheDecodersHeader) {
  std::ifstream header(std::string(VELBRIN_SOURCE_DIR) + "/firmware/velbrin_decoder.h");
  const std::string text{std::istreambuf_iterator<char>(header), std::istreambuf_iterator<char>()};
  ASSERT_FALSE(text.empty());
  const std::regex identifier(R"(\bVELBRIN_[A-Za-z0-9_]*)");
  std::set<std::string> names;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), identifier);
       it != std::sregex_iterator(); ++it) {
    if (std::regex_match(it->str(), std::regex("[A-Z0-9_]*"))) {  // a tag has no lower case
      names.insert(it->str());
    }
  }
  ASSERT_GT(names.size(), 10u);
  for (const std::string& name : names) {
    const TaggedClip clip{"clip.wav", name.substr(std::string_view("VELBRIN_").size())};
    EXPECT_FALSE(BankNameClashes(BankNames("velbrin"), {&clip, 1}).empty()) << name;
  }
}

TEST(BankName, ThatOfTheDecodersFilesOrOfReservedNamesIsKnown) {
  for (std::string_view name : {"velbrin_decoder", "Velbrin_Decoder"}) {
    EXPECT_TRUE(NamesTheDecodersFiles(name)) << name;
  }
  for (std::string_view name : {"velbrin", "velbrin_decoder2", "decoder"}) {
    EXPECT_FALSE(NamesTheDecodersFiles(name)) << name;
  }
  EXPECT_TRUE(GivesReservedNames("_sounds"));
  EXPECT_FALSE(GivesReservedNames("sounds_"));
}

}  // namespace
}  // namespace velbrin
