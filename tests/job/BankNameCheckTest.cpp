#include "job/BankNameCheck.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velbrin {
namespace {

using enum BankNameProblem;

BankRecordingName Recording(std::string label) {
  const std::string title = label.substr(0, label.find('.'));
  return {label, ClipTag(title)};
}

// The bank's own name is judged before its recordings, and the first problem found is the one
// reported, so that a user fixes one thing at a time in the order the command line always had.
TEST(CheckBankNames, ReportsTheFirstProblemInTheOrderChecked) {
  struct Case {
    const char* reason;
    std::string bank;
    std::vector<BankRecordingName> recordings;
    std::optional<BankNameProblem> problem;
    std::size_t recording = 0;
  };
  const std::vector<Case> cases{
      {"names that will do", "sounds", {Recording("door.wav"), Recording("bell.wav")}, {}},
      {"no identifier, before an untagged title",
       "my-sounds",
       {Recording("__.wav")},
       NotCIdentifier},
      {"the decoder's files in any case",
       "Velbrin_Decoder",
       {Recording("a.wav")},
       NamesTheDecodersFiles},
      {"reserved to the compiler", "_s", {Recording("a.wav")}, GivesReservedNames},
      {"the first untagged title",
       "s",
       {Recording("a.wav"), Recording("-.wav"), Recording("_.wav")},
       UntaggedTitle,
       1},
      {"two titles of one tag",
       "s",
       {Recording("door-bell.wav"), Recording("door_bell.wav")},
       NameClashes},
      {"a tag that is the clip count", "s", {Recording("count.wav")}, NameClashes},
  };
  for (const Case& c : cases) {
    const std::optional<BankNameRefusal> refusal = CheckBankNames(c.bank, c.recordings);
    ASSERT_EQ(refusal.has_value(), c.problem.has_value()) << c.reason;
    if (refusal) {
      EXPECT_EQ(refusal->problem, *c.problem) << c.reason;
      EXPECT_EQ(refusal->recording, c.recording) << c.reason;
      EXPECT_EQ(refusal->clashes.empty(), refusal->problem != NameClashes) << c.reason;
    }
  }
}

// Marks what went through the front end's translation.
std::string Marked(std::string_view key) {
  return "<" + std::string(key) + ">";
}

// Every word of the text is the front end's, translated as a whole key before the values go in;
// the names, the labels and the subject are never translated.
TEST(BankNameRefusalText, TranslatesEveryKeyAndNoValue) {
  const std::vector<BankRecordingName> clashing{Recording("count.wav"), Recording("a-b.wav"),
                                                Recording("a_b.wav")};
  EXPECT_EQ(BankNameRefusalText(*CheckBankNames("sounds", clashing), "", Marked),
            "<the bank would declare a name twice:>\n"
            "  SOUNDS_A_B: <a-b.wav's enumerator>< and ><a_b.wav's enumerator>\n"
            "  SOUNDS_A_B_BYTES: <a-b.wav's byte count>< and ><a_b.wav's byte count>\n"
            "  SOUNDS_A_B_SAMPLES: <a-b.wav's sample count>< and ><a_b.wav's sample count>\n"
            "  SOUNDS_COUNT: <the clip count>< and ><count.wav's enumerator>\n"
            "<rename the recordings or the bank>");
  const std::vector<BankRecordingName> untagged{Recording("-.wav")};
  EXPECT_EQ(BankNameRefusalText(*CheckBankNames("s", untagged), "clips/-.wav", Marked),
            "<clips/-.wav: the file's title has no letter or digit to name its clip in the bank>");
  EXPECT_EQ(BankNameRefusalText(*CheckBankNames("a b", {}), "'a b'", Marked),
            "<\"'a b'\" is not a C identifier>");
}

}  // namespace
}  // namespace velbrin
