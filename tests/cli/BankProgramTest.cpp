// velbrin-cli --bank as a build script runs it: what it writes, prints and exits with.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/cli/RunProgram.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavBuilder.h"

namespace velbrin {
namespace {

using testing::FilesIn;
using testing::RunProgram;
using testing::TempDir;

testing::ProgramResult RunBank(const TempDir& dir, const std::vector<std::string>& args) {
  return RunProgram(VELBRIN_CLI_PROGRAM, args, dir.path(), {{"LC_ALL", "C.UTF-8"}});
}

void WriteClip(const TempDir& dir, const std::string& name, std::size_t count) {
  std::vector<std::uint8_t> samples(count);
  for (std::size_t i = 0; i < count; ++i) {
    samples[i] = static_cast<std::uint8_t>(128 + (i * 37 % 120) - 60);
  }
  testing::WriteFile(dir.path() / name, testing::PlainWav(samples));
}

TEST(BankProgram, WritesBothFilesAndPrintsALinePerClipAndOneForTheBank) {
  TempDir dir;
  WriteClip(dir, "door-bell.wav", 4001);
  WriteClip(dir, "one.wav", 1000);
  const testing::ProgramResult result =
      RunBank(dir, {"--bank", "sounds", "--flash-budget", "2000", "door-bell.wav", "one.wav"});
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(FilesIn(dir.path()),
            (std::vector<std::string>{"door-bell.wav", "one.wav", "sounds.c", "sounds.h"}));
  // 8:2 takes 1000 + 250 bytes; the 750 left lift one.wav (500 more) but not door-bell.wav.
  EXPECT_NE(result.out.find("door-bell.wav: 4001 samples, 8:2, valpred 0x"), std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find(" dB, 1000 bytes\none.wav: 1000 samples, 8:4, "), std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find(
                "bank sounds: 2 clips, 1500 bytes, 500 of a budget of 2000 left, wrote sounds.h "
                "sounds.c\n"),
            std::string::npos)
      << result.out;
}

TEST(BankProgram, RefusesWhatCannotBeABankWritingNothing) {
  struct Case {
    const char* reason;
    std::vector<std::string> args;
    int exitStatus;
    std::string message;
  };
  const std::vector<Case> cases{
      {"over budget",
       {"--bank", "sounds", "--flash-budget", "1200", "door-bell.wav", "one.wav"},
       1,
       "velbrin-cli: sounds: the clips take 1250 bytes even all at 8:2, 50 more than the flash "
       "budget of 1200; nothing was written"},
      {"a missing clip", {"--bank", "sounds", "door-bell.wav", "none.wav"}, 1, "none.wav"},
      {"same enumerator",
       {"--bank", "sounds", "door-bell.wav", "door_bell.wav"},
       2,
       "SOUNDS_DOOR_BELL: door-bell.wav's enumerator and door_bell.wav's enumerator"},
      {"no enumerator", {"--bank", "sounds", "__.wav"}, 2, "no letter or digit"},
      {"not an identifier", {"--bank", "my-sounds", "one.wav"}, 2, "not a C identifier"},
      {"ratio with budget",
       {"--bank", "s", "-r", "8:2", "--flash-budget", "9", "one.wav"},
       2,
       "excludes"},
      {"budget without bank", {"--flash-budget", "9", "one.wav"}, 2, "requires --bank"},
      {"bank with outputs", {"--bank", "s", "-t", "pcm.h", "one.wav"}, 2, "excludes"},
      {"loop past the clip",
       {"--bank", "s", "--loop", "900:1001", "one.wav"},
       1,
       "one.wav: the loop 900:1001 does not lie inside the recording's 1000 samples"},
      {"loop ending before it starts", {"--bank", "s", "--loop", "10:5", "one.wav"}, 1, "10:5"},
      {"loop in whole bytes empty",
       {"--bank", "s", "-r", "8:2", "--loop", "1000:1001", "one-more.wav"},
       1,
       "the loop 1000:1001 does not lie inside the recording's 1000 samples"},
      {"loop of two clips",
       {"--bank", "s", "--loop", "1:5", "one.wav", "door-bell.wav"},
       2,
       "--loop gives the loop of a bank of one recording, not of 2"},
      {"loop not two numbers",
       {"--bank", "s", "--loop", "5", "one.wav"},
       2,
       "\"5\" is not START:END"},
      {"loop not numbers", {"--bank", "s", "--loop", "a:-1", "one.wav"}, 2, "is not START:END"},
      {"loop without bank", {"--loop", "1:5", "one.wav"}, 2, "requires --bank"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    for (const char* name : {"door-bell.wav", "door_bell.wav", "__.wav"}) {
      WriteClip(dir, name, 4001);
    }
    WriteClip(dir, "one.wav", 1000);
    WriteClip(dir, "one-more.wav", 1001);
    const std::vector<std::string> before = FilesIn(dir.path());
    const testing::ProgramResult result = RunBank(dir, c.args);
    EXPECT_EQ(result.exitStatus, c.exitStatus) << c.reason << ": " << result.err;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << c.reason << ": " << result.err;
    EXPECT_EQ(FilesIn(dir.path()), before) << c.reason;
    EXPECT_EQ(result.out, "") << c.reason;
  }
}

void WriteLoopedClip(const TempDir& dir, const std::string& name, std::size_t count,
                     testing::WavBuilder::Loop loop) {
  const std::vector<std::uint8_t> samples(count, 0x90);
  testing::WriteFile(dir.path() / name,
                     testing::WavBuilder().Riff().Format().Data(samples).Sampler({loop}).Bytes());
}

std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The loop comes from the recording's sampler chunk or from --loop, ends where the codes in whole
// bytes do, and the header names it for the player.
TEST(BankProgram, WritesAClipsLoopFromTheRecordingOrTheCommandLine) {
  struct Case {
    const char* source;
    std::vector<std::string> options;
    std::string defines;
    std::string summary;
    std::string warning;
  };
  const Case cases[] = {
      {"the recording",
       {},
       "#define S_HUM_LOOP_START 100UL\n#define S_HUM_LOOP_END 200UL\n",
       ", loop 100:200\n",
       ""},
      {"--loop",
       {"--loop", "3:50"},
       "#define S_HUM_LOOP_START 3UL\n#define S_HUM_LOOP_END 50UL\n",
       ", loop 3:50\n",
       ""},
      {"--loop to the end",
       {"-r", "8:2", "--loop", "0:1001"},
       "#define S_HUM_LOOP_START 0UL\n#define S_HUM_LOOP_END 1000UL\n",
       ", loop 0:1000\n",
       "the loop ends at 1001, but the codes in whole bytes play 1000 samples"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    WriteLoopedClip(dir, "hum.wav", 1001, {100, 199});
    std::vector<std::string> args{"--bank", "s"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back("hum.wav");
    const testing::ProgramResult result = RunBank(dir, args);
    ASSERT_EQ(result.exitStatus, 0) << c.source << ": " << result.err;
    const std::string header = Read(dir.path() / "s.h");
    EXPECT_NE(header.find(c.defines), std::string::npos) << c.source << ":\n" << header;
    EXPECT_NE(result.out.find(c.summary), std::string::npos) << c.source << ": " << result.out;
    EXPECT_NE(result.err.find(c.warning), std::string::npos) << c.source << ": " << result.err;
  }
}

TEST(BankProgram, RefusesALoopWhoseNamesAnotherClipDeclares) {
  TempDir dir;
  WriteLoopedClip(dir, "hum.wav", 1000, {1, 2});
  WriteClip(dir, "hum-loop-end.wav", 100);
  const std::vector<std::string> before = FilesIn(dir.path());
  const testing::ProgramResult result =
      RunBank(dir, {"--bank", "s", "hum.wav", "hum-loop-end.wav"});
  EXPECT_EQ(result.exitStatus, 1) << result.err;
  EXPECT_NE(result.err.find("S_HUM_LOOP_END: hum.wav's loop end and hum-loop-end.wav's enumerator"),
            std::string::npos)
      << result.err;
  EXPECT_EQ(FilesIn(dir.path()), before);
}

}  // namespace
}  // namespace velbrin
