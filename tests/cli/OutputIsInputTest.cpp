// An output whose file is the recording itself, by name, by --name, or through a hard or symbolic
// link: the program refuses that recording before writing anything, and the recording stays.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/cli/RunProgram.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavBuilder.h"

namespace velbrin::testing {
namespace {

constexpr std::string_view kProgram = VELBRIN_CLI_PROGRAM;

struct SameFileCase {
  const char* name;
  std::string recording;  // the file written into the folder
  // Makes the other name of the same file, if the case needs one.
  std::function<void(const std::filesystem::path& folder)> link;
  std::vector<std::string> args;
  std::vector<std::string> files;  // the folder afterwards
};

void PrintTo(const SameFileCase& c, std::ostream* out) {
  *out << c.name;
}

const SameFileCase kCases[] = {
    {"TheListeningCopysName", "voice.out", {}, {"voice.out"}, {"voice.out"}},
    {"AHeaderNamedByName", "wav_x.h", {}, {"-t", "wav.h", "-n", "x", "wav_x.h"}, {"wav_x.h"}},
    {"AHardLink",
     "clip.wav",
     [](const std::filesystem::path& folder) {
       std::filesystem::create_hard_link(folder / "clip.wav", folder / "adpcm_clip.h");
     },
     {"clip.wav"},
     {"adpcm_clip.h", "clip.wav"}},
    {"ASymbolicLinkToTheRecording",
     "clip.wav",
     [](const std::filesystem::path& folder) {
       std::filesystem::create_symlink("clip.wav", folder / "clip.out");
     },
     {"clip.wav"},
     {"clip.out", "clip.wav"}},
};

class OutputIsInputTest : public ::testing::TestWithParam<SameFileCase> {};

TEST_P(OutputIsInputTest, RefusesTheRecordingAndKeepsIt) {
  const SameFileCase& c = GetParam();
  TempDir folder;
  std::vector<std::uint8_t> samples(2000);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<std::uint8_t>(i * 7);
  }
  const std::vector<std::uint8_t> recording = PlainWav(samples);
  WriteFile(folder / c.recording, recording);
  if (c.link) {
    c.link(folder.path());
  }

  ProgramResult result = RunProgram(kProgram, c.args, folder.path(), {{"LC_ALL", "zh_CN.UTF-8"}});

  EXPECT_EQ(result.exitStatus, 1) << result.err;
  EXPECT_NE(result.err.find("输出文件就是录音本身"), std::string::npos) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(folder.Files(), c.files);
  EXPECT_EQ(ReadFile(folder / c.recording), std::string(recording.begin(), recording.end()));
}

INSTANTIATE_TEST_SUITE_P(SameFile, OutputIsInputTest, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace velbrin::testing
