// velbrin-cli --bank as a build script runs it: what it writes, prints and exits with.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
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
  EXPECT_NE(result.out.find("door-bell.wav: 4001 samples, 0.500 s, 8:2, valpred 0x"),
            std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find(" dB, 1000 bytes\none.wav: 1000 samples, 0.125 s, 8:4, "),
            std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find(
                "bank sounds: 2 clips, 1500 bytes, 500 of a budget of 2000 left, wrote sounds.h "
                "sounds.c\n"),
            std::string::npos)
      << result.out;
}

// The clips are read and coded on several threads with -j; the files and the lines are those of
// one at a time, shaped and searched as asked.
TEST(BankProgram, AnyNumberOfJobsWritesTheSameBank) {
  std::vector<std::string> clips;
  for (const char* name : {"a.wav", "b.wav", "c.wav", "d.wav", "e.wav"}) {
    clips.push_back(name);
  }
  std::vector<std::string> outputs;
  for (const char* jobs : {"1", "4"}) {
    TempDir dir;
    for (std::size_t i = 0; i < clips.size(); ++i) {
      WriteClip(dir, clips[i], 700 + 300 * i);
    }
    std::vector<std::string> args = {"--bank", "sounds", "-e", "optimal", "--trim", "-j", jobs};
    args.insert(args.end(), clips.begin(), clips.end());
    const testing::ProgramResult result = RunBank(dir, args);
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    outputs.push_back(result.out + testing::ReadFile(dir / "sounds.h") +
                      testing::ReadFile(dir / "sounds.c"));
  }
  EXPECT_EQ(outputs[0], outputs[1]);
  EXPECT_NE(outputs[0].find("e.wav: 1900 samples, 0.237 s, 8:4 optimal encoder, valpred"),
            std::string::npos)
      << outputs[0];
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
      {"over budget at the lowest rate",
       {"--bank", "sounds", "--flash-budget", "100", "--rate", "4000", "door-bell.wav", "one.wav"},
       1,
       "even all at 8:2 and 4000/s,"},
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
      {"loop ending before it starts",
       {"--bank", "s", "--loop", "10:5", "one.wav"},
       1,
       "the loop 10:5 is reversed: it ends before it starts"},
      {"loop of no sample",
       {"--bank", "s", "--loop", "5:5", "one.wav"},
       1,
       "the loop 5:5 is empty"},
      {"loop in whole bytes empty",
       {"--bank", "s", "-r", "8:2", "--loop", "1000:1001", "one-more.wav"},
       1,
       "the loop 1000:1001 lies past the 1000 samples the codes in whole bytes play (of the "
       "recording's 1001)"},
      {"loop out of range",
       {"--bank", "s", "--loop", "4294967296:5", "one.wav"},
       2,
       "\"4294967296:5\": a sample number is out of range (at most 4294967295)"},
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
  EXPECT_NE(result.err.find(
                "the bank would declare a name twice: S_HUM_LOOP_END (hum.wav, hum-loop-end.wav)"),
            std::string::npos)
      << result.err;
  EXPECT_EQ(FilesIn(dir.path()), before);
}

// Banks take clips as long as the flash holds; a single clip keeps its limit.
TEST(BankProgram, TakesLongClipsAndSaysWhenTheyCannotFit) {
  struct Case {
    const char* reason;
    std::vector<std::string> args;
    int exitStatus;
    std::string err;  // a part of it; empty when nothing may be said
    std::string out;  // a part of it; empty when nothing may be printed
  };
  // 20 s at 8:4 take 80000 bytes.
  constexpr std::size_t kTwenty = 160000;
  // Longer than a single clip: the optimal search takes it as it takes a short one.
  constexpr std::size_t kPastTheSearch = 70000;
  const std::vector<Case> cases{
      {"near past 64 KB",
       {"--bank", "sounds", "-r", "8:4", "twenty.wav"},
       0,
       "velbrin-cli: sounds: Warning: the sound bank sounds holds 80000 bytes of data, more than "
       "65536: AVR reads only the first 64 KB of program memory with near addresses, so avr-gcc "
       "refuses to link it (too large for field of 2 bytes) or, where a piece crosses 64 KB, the "
       "firmware silently plays wrong samples; add --far",
       "twenty.wav: 160000 samples, 20.000 s, 8:4, valpred 0x"},
      {"far", {"--bank", "sounds", "--far", "twenty.wav"}, 0, "", "80000 bytes, wrote"},
      {"fits its flash",
       {"--bank", "sounds", "--far", "--flash-size", "262144", "twenty.wav"},
       0,
       "",
       "80000 bytes, wrote"},
      {"larger than its flash",
       {"--bank", "sounds", "--flash-size", "65536", "twenty.wav"},
       1,
       "velbrin-cli: sounds: the bank's codes take 80000 bytes, 14464 more than the flash size of "
       "65536; nothing was written",
       ""},
      {"a single clip keeps its limit",
       {"twenty.wav"},
       1,
       "velbrin-cli: twenty.wav: The data chunk is too long: 160000 bytes, the limit is 65536 "
       "samples (8.192 s at 8000/s)",
       ""},
      {"longer than a bank's clip",
       {"--bank", "sounds", "--far", "endless.wav"},
       1,
       "endless.wav: The data chunk is too long: 8388609 bytes, the limit is 8388608 samples "
       "(1048.576 s at 8000/s)",
       ""},
      {"optimal past a single clip's length",
       {"--bank", "sounds", "-e", "optimal", "seventy.wav"},
       0,
       "",
       "seventy.wav: 70000 samples, 8.750 s, 8:4 optimal encoder, valpred 0x"},
      {"converted past a single clip's limit",
       {"--bank", "sounds", "nine.wav"},
       0,
       "",
       "nine.wav: 72000 samples (converted from 16-bit, 1 channel, 44100 Hz), 9.000 s, 8:4, "},
      {"flash size without bank", {"--flash-size", "9", "one.wav"}, 2, "requires --bank", ""},
  };
  TempDir dir;
  WriteClip(dir, "twenty.wav", kTwenty);
  WriteClip(dir, "seventy.wav", kPastTheSearch);
  WriteClip(dir, "one.wav", 1000);
  // 9 s at 44100/s, 16-bit: 72000 samples once converted.
  std::vector<std::uint8_t> nine(9 * 44100 * 2);
  for (std::size_t i = 0; i < nine.size(); i += 2) {
    nine[i + 1] = static_cast<std::uint8_t>(i / 2 % 100);
  }
  testing::WriteFile(dir.path() / "nine.wav",
                     testing::WavBuilder().Riff().Format(1, 44100, 16).Data(nine).Bytes());
  // Declares one sample more than a bank takes, and holds none of them.
  testing::WriteFile(
      dir.path() / "endless.wav",
      testing::WavBuilder().Riff().Format().ChunkWithSize("data", 8388609, {}).Bytes());
  const std::vector<std::string> recordings = FilesIn(dir.path());
  for (const Case& c : cases) {
    for (const char* output : {"sounds.h", "sounds.c"}) {
      std::filesystem::remove(dir.path() / output);
    }
    const testing::ProgramResult result = RunBank(dir, c.args);
    EXPECT_EQ(result.exitStatus, c.exitStatus) << c.reason << ": " << result.err;
    EXPECT_TRUE(c.err.empty() ? result.err.empty() : result.err.find(c.err) != std::string::npos)
        << c.reason << ": " << result.err;
    EXPECT_TRUE(c.out.empty() ? result.out.empty() : result.out.find(c.out) != std::string::npos)
        << c.reason << ": " << result.out;
    std::vector<std::string> expected = recordings;
    if (c.exitStatus == 0) {
      expected.insert(expected.end(), {"sounds.c", "sounds.h"});
      std::sort(expected.begin(), expected.end());
    }
    EXPECT_EQ(FilesIn(dir.path()), expected) << c.reason;
  }
}

// A full disk where the test may mount a small tmpfs over the output folder, a file-size limit
// where it may not: either way the source cannot be written after the header could, and the
// folder keeps the earlier pair whole, with no temporary.
class FullOutputFolder {
 public:
  explicit FullOutputFolder(const std::filesystem::path& folder) : folder_(folder) {
    std::filesystem::create_directory(folder);
    mounted_ = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=16k") == 0;
  }
  ~FullOutputFolder() {
    if (mounted_) {
      ::umount(folder_.c_str());
    }
  }
  FullOutputFolder(const FullOutputFolder&) = delete;
  FullOutputFolder& operator=(const FullOutputFolder&) = delete;

  bool Mounted() const { return mounted_; }

  // What the program's process meets: the full disk, or else the limit.
  testing::ChildSetup Limit() const {
    if (mounted_) {
      return {};
    }
    return [] {
      ::signal(SIGXFSZ, SIG_DFL);
      const rlimit limit{4096, 4096};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    };
  }

 private:
  std::filesystem::path folder_;
  bool mounted_ = false;
};

TEST(BankProgram, KeepsTheEarlierPairWhenTheSourceCannotBeWritten) {
  TempDir dir;
  WriteClip(dir, "short.wav", 300);
  WriteClip(dir, "long.wav", 40000);  // a source of about 100 KB after a header of 1 KB
  const std::filesystem::path out = dir.path() / "out";
  const FullOutputFolder full(out);
  ASSERT_EQ(RunBank(dir, {"-q", "--bank", "snd", "-d", "out", "short.wav"}).exitStatus, 0);
  const std::map<std::string, std::string> earlier = testing::FileContents(out);
  ASSERT_EQ(earlier.size(), 2u);

  const testing::ProgramResult result =
      RunProgram(VELBRIN_CLI_PROGRAM, {"--bank", "snd", "-d", "out", "long.wav"}, dir.path(),
                 {{"LC_ALL", "C.UTF-8"}}, full.Limit());

  SCOPED_TRACE(full.Mounted() ? "a full tmpfs" : "a file-size limit");
  EXPECT_EQ(result.exitStatus, 3) << result.err;
  EXPECT_NE(result.err.find("snd.c"), std::string::npos) << result.err;
  EXPECT_NE(result.out.find("wrote nothing"), std::string::npos) << result.out;
  EXPECT_EQ(testing::FileContents(out), earlier);
}

}  // namespace
}  // namespace velbrin
