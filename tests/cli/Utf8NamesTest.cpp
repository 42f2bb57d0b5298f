// With the headers' texts in UTF-8 a name needs only a UTF-8 form: one GBK lacks names its files
// and arrays in UTF-8, while with the GBK texts it is refused as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/cli/RunProgram.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavBuilder.h"

namespace velbrin::testing {
namespace {

constexpr std::string_view kProgram = VELBRIN_CLI_PROGRAM;
// A bell: no GBK form.
constexpr std::string_view kBell = "\xF0\x9F\x94\x94";

struct Utf8NameCase {
  const char* name;
  std::string recording;
  std::vector<std::string> args;
  int exitStatus;
  std::vector<std::string> files;  // besides the recording
  std::string arrayName;           // of the header written; empty when none is
};

void PrintTo(const Utf8NameCase& c, std::ostream* out) {
  *out << c.name;
}

const std::string kBellName = std::string(kBell) + "tone";

const Utf8NameCase kCases[] = {
    {"NameWithUtf8Texts",
     "clip.wav",
     {"--text-encoding", "utf-8", "-n", kBellName, "-t", "adpcm.h,out", "clip.wav"},
     0,
     {"adpcm_" + kBellName + ".h", kBellName + ".out"},
     "adpcm_" + kBellName},
    {"NameWithGbkTexts", "clip.wav", {"-n", kBellName, "-t", "adpcm.h", "clip.wav"}, 2, {}, ""},
    {"TitleWithUtf8Texts",
     kBellName + ".wav",
     {"--text-encoding=utf-8", "-t", "pcm.h", kBellName + ".wav"},
     0,
     {"pcm_" + kBellName + ".h"},
     "pcm_" + kBellName},
    {"TitleWithGbkTexts", kBellName + ".wav", {"-t", "pcm.h", kBellName + ".wav"}, 1, {}, ""},
    // A name GBK has is still written in UTF-8 when the texts are.
    {"ChineseNameWithUtf8Texts",
     "clip.wav",
     {"--text-encoding", "utf-8", "-n", "提示", "-t", "wav.h", "clip.wav"},
     0,
     {"wav_提示.h"},
     "wav_提示"},
};

class Utf8NamesTest : public ::testing::TestWithParam<Utf8NameCase> {};

TEST_P(Utf8NamesTest, NameTheOutputsInTheHeadersEncoding) {
  const Utf8NameCase& c = GetParam();
  TempDir folder;
  WriteFile(folder / c.recording, PlainWav(std::vector<std::uint8_t>(40, 0x80)));

  ProgramResult result = RunProgram(kProgram, c.args, folder.path(),
                                    {{"LC_ALL", "zh_CN.UTF-8"}, {"SOURCE_DATE_EPOCH", "0"}});

  EXPECT_EQ(result.exitStatus, c.exitStatus) << result.err;
  std::vector<std::string> expected = c.files;
  expected.push_back(c.recording);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(folder.Files(), expected) << result.err;
  if (!c.arrayName.empty()) {
    const std::string header = ReadFile(folder / (c.arrayName + ".h"));
    EXPECT_NE(header.find("flash unsigned char " + c.arrayName + "[]={"), std::string::npos);
    EXPECT_NE(header.find("//压缩比:8:4"), std::string::npos);  // its comments are UTF-8
  }
}

INSTANTIATE_TEST_SUITE_P(Names, Utf8NamesTest, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace velbrin::testing
