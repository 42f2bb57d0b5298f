#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CliOptions.h"
#include "cli/InputReader.h"
#include "codec/SampleBuffer.h"
#include "job/Options.h"
#include "job/RunConversion.h"
#include "platform/TextEncoding.h"
#include "tests/cli/CommandLineFixture.h"
#include "tests/cli/RunProgram.h"
#include "tests/support/RecordingSink.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavBuilder.h"

namespace velbrin::testing {
namespace {

constexpr std::size_t kListeningCopyHeader = 44;

std::string Decibels(double value) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%.2f", value);
  return text.data();
}

std::string Hex(unsigned value) {
  std::array<char, 8> text{};
  std::snprintf(text.data(), text.size(), "0x%02x", value);
  return text.data();
}

using Files = std::vector<std::string>;

TEST_F(CommandLineTest, DefaultsWriteTheDialogsOutputsInTheCurrentDirectory) {
  AddClip("tone.wav");
  ProgramResult result = Run({"tone.wav"});
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(RunFiles(), (Files{"adpcm_tone.h", "tone.out", "tone.wav"}));
  EXPECT_EQ(result.out.rfind("tone.wav: 1001 samples, 8:4, valpred 0x", 0), 0u) << result.out;
  EXPECT_TRUE(result.out.ends_with(" dB, wrote adpcm_tone.h tone.out\n")) << result.out;
}

TEST_F(CommandLineTest, QuietPrintsNothing) {
  AddClip("tone.wav");
  ProgramResult result = Run({"-q", "tone.wav"});
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(RunFiles(), (Files{"adpcm_tone.h", "tone.out", "tone.wav"}));
}

// --text-encoding utf-8 writes the headers' Chinese in UTF-8 and every other byte as before; the
// plot scripts and the listening copy are the same files.
TEST_F(CommandLineTest, Utf8TextEncodingChangesOnlyTheHeadersChineseBytes) {
  AddClip("tone.wav");
  const std::vector<std::string> outputs{"-t", "adpcm.h,adpcm.m,out", "tone.wav"};
  ASSERT_EQ(Run(outputs).exitStatus, 0);
  const auto gbk = testing::FileContents(run_);
  std::vector<std::string> utf8Args{"--text-encoding", "utf-8"};
  utf8Args.insert(utf8Args.end(), outputs.begin(), outputs.end());
  ProgramResult result = Run(utf8Args);
  ASSERT_EQ(result.exitStatus, 0) << result.err;
  const auto utf8 = testing::FileContents(run_);
  EXPECT_NE(utf8.at("adpcm_tone.h"), gbk.at("adpcm_tone.h"));
  EXPECT_EQ(platform::Utf8ToGbk(utf8.at("adpcm_tone.h")), gbk.at("adpcm_tone.h"));
  EXPECT_EQ(utf8.at("adpcm_tone.m"), gbk.at("adpcm_tone.m"));
  EXPECT_EQ(utf8.at("tone.out"), gbk.at("tone.out"));
  EXPECT_EQ(Run({"--text-encoding", "latin-1", "tone.wav"}).exitStatus, 2);
}

// The same settings given to RunConversion directly and to the program.
struct SameRunCase {
  std::vector<std::string> args;
  void (*configure)(RunSettings&);
};

TEST_F(CommandLineTest, WritesTheFilesRunConversionWrites) {
  const SameRunCase cases[] = {
      {{}, [](RunSettings&) {}},
      {{"-r", "8:2", "--no-debug", "-t", "all"},
       [](RunSettings& s) {
         s.ratio = RatioMode::TwoBit;
         s.debug = false;
         s.outputs = OutputSet::All();
       }},
      {{"-e", "optimal", "-t", "all"},
       [](RunSettings& s) {
         s.encoder = Encoder::Optimal;
         s.outputs = OutputSet::All();
       }},
      {{"--encoder=optimal", "-r", "8:2", "--no-debug", "-t", "adpcm.h,pcm.h,out"},
       [](RunSettings& s) {
         s.encoder = Encoder::Optimal;
         s.ratio = RatioMode::TwoBit;
         s.debug = false;
         s.outputs = OutputSet::None();
         for (Output output : {Output::AdpcmHeader, Output::PcmHeader, Output::ListeningCopy}) {
           s.outputs.Set(output, true);
         }
       }},
      {{"--name", "中文", "-t", "wav.h,pcm.m,adpcm4.h"},
       [](RunSettings& s) {
         s.baseName = platform::FileText::Gbk(platform::Gbk("中文"));
         s.outputs = OutputSet::None();
         for (Output output : {Output::WavHeader, Output::PcmPlot, Output::Adpcm4Header}) {
           s.outputs.Set(output, true);
         }
       }},
  };
  AddClip("tone.wav", 1003);
  for (const SameRunCase& c : cases) {
    TempDir direct;
    RunSettings settings;
    settings.wavPath = run_ / "tone.wav";
    settings.baseName = platform::FileText::Gbk("tone");
    settings.outputFolder = direct.path();
    settings.date = kEpochDate;
    c.configure(settings);
    RecordingSink sink;
    RunOutcome outcome = RunConversion(settings, sink, cli::ChooseReader(cli::CliOptions{}));
    const unsigned valpred = outcome.valpredInitial;

    TempDir viaProgram;
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--dir", viaProgram.path().string(), "tone.wav"});
    ProgramResult result = Run(args);
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_NE(result.out.find("1003 samples, " +
                              std::string(settings.ratio == RatioMode::FourBit ? "8:4" : "8:2") +
                              (settings.encoder == Encoder::Optimal ? " optimal encoder" : "") +
                              ", valpred " + Hex(valpred) + ", SNR " +
                              Decibels(outcome.signalToNoiseDb) + " dB"),
              std::string::npos)
        << result.out;

    ASSERT_EQ(viaProgram.Files(), direct.Files()) << result.out;
    for (const std::string& name : direct.Files()) {
      EXPECT_EQ(ReadFile(viaProgram / name), ReadFile(direct / name)) << name;
    }
  }
}

TEST_F(CommandLineTest, TheSummarysSnrIsThatOfTheListeningCopy) {
  AddClip("tone.wav", 4000);
  ProgramResult result = Run({"-t", "out", "-r", "8:2", "tone.wav"});
  ASSERT_EQ(result.exitStatus, 0) << result.err;
  std::string copy = ReadFile(run_ / "tone.out");
  ASSERT_EQ(copy.size(), kListeningCopyHeader + 4000);
  std::vector<std::uint8_t> input = ToneSamples(4000);
  double signal = 0;
  double noise = 0;
  for (std::size_t i = 0; i < input.size(); ++i) {
    double decoded = static_cast<std::uint8_t>(copy[kListeningCopyHeader + i]);
    signal += (input[i] - 128.0) * (input[i] - 128.0);
    noise += (decoded - input[i]) * (decoded - input[i]);
  }
  ASSERT_GT(noise, 0);
  EXPECT_NE(result.out.find(", SNR " + Decibels(10 * std::log10(signal / noise)) + " dB,"),
            std::string::npos)
      << result.out;
}

TEST_F(CommandLineTest, AnEmptyClipHasNoErrorAtAll) {
  AddClip("empty.wav", 0);
  ProgramResult result = Run({"empty.wav"});
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_EQ(result.out.rfind("empty.wav: 0 samples, 8:4, valpred 0x", 0), 0u) << result.out;
  EXPECT_NE(result.out.find(", SNR inf dB,"), std::string::npos) << result.out;
}

TEST_F(CommandLineTest, AnUnusableWavWritesNothingAndExitsWithOne) {
  WriteFile(run_ / "text.wav", "not a recording");
  for (const char* wav : {"missing.wav", "text.wav"}) {
    ProgramResult result = Run({wav});
    EXPECT_EQ(result.exitStatus, 1) << wav;
    EXPECT_EQ(result.out, "") << wav;
    EXPECT_EQ(result.err.rfind("velbrin-cli: " + std::string(wav) + ": ", 0), 0u) << result.err;
    EXPECT_EQ(RunFiles(), Files{"text.wav"});
  }
  EXPECT_NE(Run({"missing.wav"}).err.find("打开文件失败!"), std::string::npos);
}

TEST_F(CommandLineTest, OtherFormatsAreConvertedUnlessNoConvertIsGiven) {
  if (!cli::ConvertsRecordings()) {
    GTEST_SKIP() << "built without the importer";
  }
  std::vector<std::uint8_t> frames(2 * 2 * 22050);  // half a second of 16-bit stereo silence
  WriteFile(run_ / "stereo.wav", WavBuilder().Riff().Format(2, 44100, 16).Data(frames).Bytes());

  ProgramResult refused = Run({"--no-convert", "stereo.wav"});
  EXPECT_EQ(refused.exitStatus, 1);
  EXPECT_EQ(refused.err.rfind("velbrin-cli: stereo.wav: 不支持的WAV格式: 16-bit, 2 channels", 0),
            0u)
      << refused.err;
  EXPECT_EQ(RunFiles(), Files{"stereo.wav"});

  // What was converted is part of the summary, not a message.
  ProgramResult converted = Run({"stereo.wav"});
  EXPECT_EQ(converted.exitStatus, 0) << converted.err;
  EXPECT_EQ(converted.err, "");
  EXPECT_EQ(converted.out.rfind(
                "stereo.wav: 4000 samples (converted from 16-bit, 2 channels, 44100 Hz), 8:4, ", 0),
            0u)
      << converted.out;
  EXPECT_EQ(RunFiles(), (Files{"adpcm_stereo.h", "stereo.out", "stereo.wav"}));
}

// Float samples beyond full scale, at the playback rate so that no filter smooths them.
std::vector<std::uint8_t> LoudFloatWav(std::size_t count) {
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < count; ++i) {
    const float level = i % 2 == 0 ? 1.5F : -1.5F;
    const auto bits = std::bit_cast<std::uint32_t>(level);
    for (int shift = 0; shift < 32; shift += 8) {
      bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
    }
  }
  constexpr std::uint16_t kFloatTag = 3;
  return WavBuilder().Riff().Format(1, 8000, 32, 16, kFloatTag).Data(bytes).Bytes();
}

TEST_F(CommandLineTest, ClippingIsWarnedOnStandardErrorNamingTheFile) {
  if (!cli::ConvertsRecordings()) {
    GTEST_SKIP() << "built without the importer";
  }
  WriteFile(run_ / "loud.wav", LoudFloatWav(800));
  ProgramResult result = Run({"loud.wav"});
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_EQ(result.err,
            "velbrin-cli: loud.wav: 警告: 转换时有 800 个采样超出 8 位范围, 已削波 (clipped)\n"
            "velbrin-cli: loud.wav: 警告: 有 800 个采样达到满幅 (0 或 255), "
            "标准编码器的预测值在此会跳到另一端; -e optimal 编码时不会跳变\n");
  EXPECT_EQ(result.out.rfind(
                "loud.wav: 800 samples (converted from 32-bit float, 1 channel, 8000 Hz), ", 0),
            0u)
      << result.out;
  EXPECT_EQ(RunFiles(), (Files{"adpcm_loud.h", "loud.out", "loud.wav"}));
}

TEST_F(CommandLineTest, SeveralWavsRunOnPastABadOne) {
  AddClip("first.wav");
  WriteFile(run_ / "bad.wav", "RIFF");
  AddClip("last.wav");
  ProgramResult result = Run({"first.wav", "bad.wav", "last.wav"});
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(RunFiles(), (Files{"adpcm_first.h", "adpcm_last.h", "bad.wav", "first.out", "first.wav",
                               "last.out", "last.wav"}));
  EXPECT_EQ(result.err.rfind("velbrin-cli: bad.wav: ", 0), 0u) << result.err;
  EXPECT_EQ(result.err.find("first.wav"), std::string::npos) << result.err;
  EXPECT_EQ(result.out.rfind("first.wav: 1001 samples", 0), 0u) << result.out;
  EXPECT_NE(result.out.find("\nlast.wav: 1001 samples"), std::string::npos) << result.out;
}

TEST_F(CommandLineTest, AnOutputThatCannotBeWrittenExitsWithThree) {
  AddClip("tone.wav");
  std::filesystem::create_directory(run_ / "adpcm_tone.h");  // no file can replace a folder
  ProgramResult result = Run({"tone.wav"});
  EXPECT_EQ(result.exitStatus, 3);
  EXPECT_EQ(result.err.rfind("velbrin-cli: adpcm_tone.h: 创建文件失败! (", 0), 0u) << result.err;
  EXPECT_TRUE(std::filesystem::is_directory(run_ / "adpcm_tone.h"));
  EXPECT_TRUE(result.out.ends_with(" dB, wrote tone.out\n")) << result.out;
}

TEST_F(CommandLineTest, AnUnusableWavOutranksAnUnwrittenOutput) {
  AddClip("tone.wav");
  std::filesystem::create_directory(run_ / "tone.out");
  ProgramResult result = Run({"tone.wav", "missing.wav"});
  EXPECT_EQ(result.exitStatus, 1) << result.err;
  EXPECT_NE(result.err.find("velbrin-cli: tone.out: "), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("velbrin-cli: missing.wav: "), std::string::npos) << result.err;
}

TEST_F(CommandLineTest, UsageErrorsExitWithTwoAndWriteNothing) {
  AddClip("tone.wav");
  for (const auto& args : {
           std::vector<std::string>{"--ratio", "8:3", "tone.wav"},
           std::vector<std::string>{"--name", "../escape", "tone.wav"},
           std::vector<std::string>{"--name", "sub/escape", "tone.wav"},
           std::vector<std::string>{"--dir", "absent", "tone.wav"},
           std::vector<std::string>{"--storage", "iar", "tone.wav"},
           std::vector<std::string>{},
       }) {
    ProgramResult result = Run(args);
    EXPECT_EQ(result.exitStatus, 2) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err.rfind("velbrin-cli: ", 0), 0u) << result.err;
    EXPECT_EQ(RunFiles(), Files{"tone.wav"});
  }
  EXPECT_EQ(root_.Files(), Files{"run"});
}

TEST_F(CommandLineTest, HelpAndVersionExitWithZero) {
  for (const char* option : {"--help", "--version"}) {
    ProgramResult result = Run({option});
    EXPECT_EQ(result.exitStatus, 0) << option;
    EXPECT_FALSE(result.out.empty()) << option;
    EXPECT_EQ(result.err, "") << option;
  }
}

// The help lists exactly the options of the table, each line of one opening with its names.
TEST_F(CommandLineTest, TheHelpListsTheOptionsOfTheTable) {
  const ProgramResult result = Run({"--help"});
  ASSERT_EQ(result.exitStatus, 0) << result.err;
  std::set<std::string> listed;
  std::istringstream lines(result.out);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("  -")) {
      continue;
    }
    std::istringstream names(line.substr(2, line.find(' ', 2) - 2));
    for (std::string name; std::getline(names, name, ',');) {
      listed.insert(name);
    }
  }
  std::set<std::string> table;
  for (const OptionRow& row : kOptions) {
    if (Offers(row.offeredBy, FrontEnd::CommandLine)) {
      table.emplace(row.longName);
      if (!row.shortName.empty()) {
        table.emplace(row.shortName);
      }
    }
  }
  EXPECT_EQ(listed, table) << result.out;
}

}  // namespace
}  // namespace velbrin::testing
