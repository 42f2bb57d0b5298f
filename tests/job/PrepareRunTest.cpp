/*
 * Checks how PrepareRun turns a request into either a PreparedRun or a RequestRefusal.
 * OneRecording and Bank build small requests, and a test then changes the part it is about, so
 * that a refusal can be traced to that change. RefusalOf tells the two results apart, and
 * SwitchesOf flattens an OutputSet into an array so that selections compare as rows of 0 and 1.
 * The tests create no files: the recordings are names only.
 */
#include "job/PrepareRun.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <variant>

#include "platform/TextEncoding.h"

namespace velbrin {
namespace {

RunRequest OneRecording() {
  RunRequest request;
  request.recordings = {"clip.wav"};
  return request;
}

// The recording appears twice, in the request's own list and in the bank's, where it also has the
// tag CLIP. A test that wants an empty bank has to clear both.
RunRequest Bank(std::string name = "sounds") {
  RunRequest request = OneRecording();
  request.bank.emplace();
  request.bank->name = std::move(name);
  request.bank->recordings = {{"clip.wav", "CLIP"}};
  return request;
}

// Null means the request was accepted. The pointer leads into the variant passed in, so it is good
// only while that variant lives; a temporary will do only within the same full expression.
const RequestRefusal* RefusalOf(const std::variant<PreparedRun, RequestRefusal>& prepared) {
  return std::get_if<RequestRefusal>(&prepared);
}

// The nine switches in the order the run writes them.
using Switches = std::array<int, 9>;

Switches SwitchesOf(const OutputSet& outputs) {
  Switches switches{};
  for (const OutputRow& row : kOutputs) {
    // IndexOf fixes each output's place, so the rows below read: wav .h and .m, adpcm .h and .m,
    // pcm .h and .m, adpcm4 .h and .m, then out.
    switches[IndexOf(row.output)] = outputs[row.output] ? 1 : 0;
  }
  return switches;
}

Switches OutputsOf(std::vector<std::string> lists) {
  RunRequest request = OneRecording();
  request.outputs = std::move(lists);
  const auto prepared = PrepareRun(request);
  EXPECT_EQ(RefusalOf(prepared), nullptr);
  // A refused request gives nine zeros, which some cases also expect; the EXPECT above is what
  // makes such a refusal fail the test.
  return RefusalOf(prepared) ? Switches{}
                             : SwitchesOf(std::get<PreparedRun>(prepared).settings.outputs);
}

// Names are joined by commas, empty pieces are skipped and repeats count once: ",pcm.m,," switches
// on only place 5. Setting an empty list selects nothing, while a request that leaves its outputs
// unset gets OutputSet::Defaults(), as the last check shows.
TEST(PrepareRunTest, OutputListsSwitchOnExactlyWhatTheyName) {
  struct Case {
    std::vector<std::string> lists;
    Switches expected;
  };
  const Case cases[] = {
      {{"adpcm.h,out"}, {0, 0, 1, 0, 0, 0, 0, 0, 1}},
      {{"wav.h"}, {1, 0, 0, 0, 0, 0, 0, 0, 0}},
      {{"wav.m,adpcm.m,pcm.m,adpcm4.m"}, {0, 1, 0, 1, 0, 1, 0, 1, 0}},
      {{"pcm.h,adpcm4.h"}, {0, 0, 0, 0, 1, 0, 1, 0, 0}},
      {{"all"}, {1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {{"out,all"}, {1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {{"out,out"}, {0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {{""}, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {{",pcm.m,,"}, {0, 0, 0, 0, 0, 1, 0, 0, 0}},
      {{"adpcm.h", "out,wav_.m"}, {0, 1, 1, 0, 0, 0, 0, 0, 1}},  // several lists add up
      {{}, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
      // The dialog's names of the outputs, as its check boxes and the README write them.
      {{"wav_.h,wav_.m"}, {1, 1, 0, 0, 0, 0, 0, 0, 0}},
      {{"adpcm_.h,adpcm_.m,pcm_.h,pcm_.m"}, {0, 0, 1, 1, 1, 1, 0, 0, 0}},
      {{"adpcm4_.h,adpcm4_.m,out"}, {0, 0, 0, 0, 0, 0, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OutputsOf(c.lists), c.expected) << ::testing::PrintToString(c.lists);
  }
  const auto defaults = PrepareRun(OneRecording());
  EXPECT_EQ(SwitchesOf(std::get<PreparedRun>(defaults).settings.outputs),
            SwitchesOf(OutputSet::Defaults()));
}

TEST(PrepareRunTest, AnUnknownOutputIsNamedAndNothingIsSelected) {
  for (const char* list :
       {"adpcm", "adpcm.h,wav", "ADPCM.H", " out", "out ", "all,none", ".h", "out,pcm.x,wav.y"}) {
    RunRequest request = OneRecording();
    // A valid list goes first, so one bad name in a later list is enough to refuse the whole
    // request. Names must match exactly: capitals and a space on either side make them unknown,
    // and "all" does not excuse the "none" after it.
    request.outputs = {{"wav.m", list}};
    const auto prepared = PrepareRun(request);
    ASSERT_NE(RefusalOf(prepared), nullptr) << list;
    EXPECT_EQ(RefusalOf(prepared)->field, RequestField::Outputs);
    const std::string text = RefusalOf(prepared)->message.Rendered();
    EXPECT_NE(text.find("unknown output"), std::string::npos) << list << ": " << text;
  }
  RunRequest request = OneRecording();
  // Two of the three names are unknown, pcm.x and wav.y; the message has to quote the first of
  // them.
  request.outputs = {{"out,pcm.x,wav.y"}};
  EXPECT_NE(RefusalOf(PrepareRun(request))->message.Rendered().find("\"pcm.x\""),
            std::string::npos);
}

// Each refusal says which part of the request it is about and, in the words every front end
// shows, why.
TEST(PrepareRunTest, RefusesEachPartInTheSameWords) {
  struct Case {
    const char* what;
    RunRequest request;
    RequestField field;
    std::string text;
  };
  // The request is taken by value, so a change made for one case cannot reach another.
  const auto with = [](RunRequest request, auto change) {
    change(request);
    return request;
  };
  const Case cases[] = {
      {"unknown output", with(OneRecording(), [](RunRequest& r) { r.outputs = {{"out,bogus,x"}}; }),
       RequestField::Outputs, "unknown output \"bogus\" (known: "},
      {"a path for a name", with(OneRecording(), [](RunRequest& r) { r.name = "../../x"; }),
       RequestField::Name, "a name, not a path, is wanted: no folder separators"},
      {"a line feed in the name", with(OneRecording(), [](RunRequest& r) { r.name = "a\nb"; }),
       RequestField::Name, "the name must not contain control characters"},
      {"one name, two recordings",
       with(OneRecording(),
            [](RunRequest& r) {
              // The name is acceptable by itself; the second recording is what makes it wrong,
              // since one name cannot serve two runs. The refusal is still put to the name.
              r.name = "x";
              r.recordings.push_back("other.wav");
            }),
       RequestField::Name, "only with a single WAV"},
      {"a date that is no number", with(OneRecording(), [](RunRequest& r) { r.date = "NaN"; }),
       RequestField::Date, "SOURCE_DATE_EPOCH"},
      {"a budget in hexadecimal",
       with(Bank(), [](RunRequest& r) { r.bank->flashBudget = "0x7D0"; }),
       RequestField::FlashBudget, "\"0x7D0\" is not a number of bytes in decimal digits"},
      {"a fractional budget", with(Bank(), [](RunRequest& r) { r.bank->flashBudget = "2.5"; }),
       RequestField::FlashBudget, "\"2.5\" is not a number of bytes in decimal digits"},
      {"a huge flash size",
       with(Bank(), [](RunRequest& r) { r.bank->flashSize = "99999999999999999999"; }),
       RequestField::FlashSize, "99999999999999999999 is out of range"},
      {"a budget with a ratio",
       with(Bank(),
            [](RunRequest& r) {
              // The two settings conflict because the budget is meant to pick the ratios. The
              // refusal goes to the budget, not to the ratio.
              r.bank->flashBudget = "100";
              r.ratio = RatioMode::TwoBit;
            }),
       RequestField::FlashBudget, "a flash budget chooses each clip's ratio"},
      {"far with a storage",
       with(Bank(),
            [](RunRequest& r) {
              r.bank->far = true;
              r.storage = ArrayStorage::Const;
            }),
       RequestField::Storage, "far data is read with far reads"},
      {"a bank of nothing",
       with(Bank(),
            [](RunRequest& r) {
              r.recordings.clear();
              r.bank->recordings.clear();
            }),
       RequestField::Recordings, "a bank needs at least one recording"},
      {"a loop that is no range", with(Bank(), [](RunRequest& r) { r.bank->loop = "5"; }),
       RequestField::Loop, "\"5\" is not START:END, two sample numbers"},
      {"a loop past 32 bits", with(Bank(), [](RunRequest& r) { r.bank->loop = "4294967296:5"; }),
       RequestField::Loop, "a sample number is out of range (at most 4294967295)"},
  };
  for (const Case& c : cases) {
    const auto prepared = PrepareRun(c.request);
    const RequestRefusal* refusal = RefusalOf(prepared);
    ASSERT_NE(refusal, nullptr) << c.what;
    EXPECT_EQ(refusal->field, c.field) << c.what;
    // The text is looked for anywhere in the rendered message, so a case may give just the telling
    // fragment, as the date's does.
    EXPECT_NE(refusal->message.Rendered().find(c.text), std::string::npos)
        << c.what << ": " << refusal->message.Rendered();
  }
}

TEST(PrepareRunTest, ANameWithoutAGbkFormIsRefusedOnlyForGbkTexts) {
  RunRequest request = OneRecording();
  // The last four bytes are one UTF-8 character that GBK cannot encode; the two characters before
  // it can be. One such character is enough to refuse the name.
  request.name = "名字\xF0\x9F\x98\x80";
  const auto refused = PrepareRun(request);
  ASSERT_NE(RefusalOf(refused), nullptr);
  EXPECT_EQ(RefusalOf(refused)->nameProblem, BaseNameProblem::NoGbkForm);
  // Only the encoding changes, and the same name is then accepted and kept as UTF-8 text.
  request.textEncoding = platform::TextEncoding::Utf8;
  const auto prepared = PrepareRun(request);
  ASSERT_EQ(RefusalOf(prepared), nullptr);
  EXPECT_EQ(std::get<PreparedRun>(prepared).baseName, platform::FileText::Utf8(*request.name));
}

TEST(PrepareRunTest, ABanksNamesAreCheckedBeforeAnythingIsRead) {
  // A C identifier cannot begin with a digit, so the name is refused against the bank field, with
  // the exact problem given in bankNames.
  const auto badName = PrepareRun(Bank("9lives"));
  ASSERT_NE(RefusalOf(badName), nullptr);
  EXPECT_EQ(RefusalOf(badName)->field, RequestField::Bank);
  ASSERT_TRUE(RefusalOf(badName)->bankNames.has_value());
  EXPECT_EQ(RefusalOf(badName)->bankNames->problem, BankNameProblem::NotCIdentifier);

  RunRequest untagged = Bank();
  // No tag is given and the file name offers nothing but dashes, so the refusal is put to the
  // recordings, although the bank's own name is fine.
  untagged.bank->recordings = {{"---.wav", std::nullopt}};
  const auto refused = PrepareRun(untagged);
  ASSERT_NE(RefusalOf(refused), nullptr);
  EXPECT_EQ(RefusalOf(refused)->field, RequestField::Recordings);
}

// What a bank takes from the request is what a single clip's run takes, and a date far past
// 2038 dates the run on every front end.
TEST(PrepareRunTest, ABankSharesTheRunsSettings) {
  RunRequest request = Bank();
  request.encoder = Encoder::Optimal;
  request.filter = PostFilterChoice::Auto;
  request.debug = false;
  request.shaping = {true, true};
  // The leading zero does not make the number octal: the budget comes out as 10000, not 4096.
  request.bank->flashBudget = "010000";
  request.bank->far = true;
  request.bank->loop = "3:50";
  // This is 1 March 2100, 59 days after the year began, since 2100 is no leap year. It is past
  // 2147483647, the largest signed 32-bit value.
  request.date = "4107542400";
  const auto prepared = PrepareRun(request);
  ASSERT_EQ(RefusalOf(prepared), nullptr);
  const PreparedRun& run = std::get<PreparedRun>(prepared);
  ASSERT_TRUE(run.bank.has_value());
  const BankSettings& bank = *run.bank;
  EXPECT_EQ(bank.name, "sounds");
  EXPECT_EQ(bank.tags, std::vector<std::string>{"CLIP"});
  EXPECT_EQ(bank.flashBudget, 10000u);
  EXPECT_EQ(bank.placement, BankPlacement::Far);
  // Far placement leaves the storage unset; a request that gives both is refused in the cases
  // above.
  EXPECT_EQ(bank.storage, std::nullopt);
  EXPECT_EQ(bank.loop, (SampleLoop{3, 50}));
  EXPECT_EQ(bank.encoder, Encoder::Optimal);
  EXPECT_EQ(bank.filter, PostFilterChoice::Auto);
  EXPECT_FALSE(bank.debug);
  EXPECT_TRUE(bank.shaping.trim && bank.shaping.normalize);
  EXPECT_EQ(run.settings.date, platform::HeaderDate{4107542400});
}

}  // namespace
}  // namespace velbrin
