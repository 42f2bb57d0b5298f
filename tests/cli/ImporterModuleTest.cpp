#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Summary.h"
#include "codec/SampleBuffer.h"
#include "import/ImportSamples.h"
#include "job/RunConversion.h"
#include "platform/TextEncoding.h"
#include "tests/cli/RunProgram.h"
#include "tests/support/RecordingSink.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavBuilder.h"

namespace velbrin::testing {
namespace {

constexpr std::string_view kProgram = VELBRIN_CLI_PROGRAM;
constexpr std::string_view kModule = VELBRIN_IMPORT_MODULE;
constexpr std::string_view kInstalledModuleFolder = VELBRIN_IMPORT_MODULE_FOLDER;
constexpr std::string_view kEpoch = "1204898700";
constexpr platform::HeaderDate kEpochDate{1204898700};  // kEpoch as a run in process takes it

using Bytes = std::vector<std::uint8_t>;
using Files = std::vector<std::string>;

const std::vector<std::pair<std::string, std::string>> kEnvironment{
    {"LC_ALL", "zh_CN.UTF-8"}, {"SOURCE_DATE_EPOCH", std::string(kEpoch)}};

// A tone in `bits` (8 unsigned, 16 signed) with `channels` interleaved copies, so that the
// resampler and the mix have something to work on.
Bytes Tone(std::size_t frames, std::uint16_t bits, std::uint16_t channels) {
  Bytes bytes;
  for (std::size_t i = 0; i < frames; ++i) {
    const double level = 0.6 * std::sin(static_cast<double>(i) * 0.05);
    for (std::uint16_t c = 0; c < channels; ++c) {
      if (bits == 8) {
        bytes.push_back(static_cast<std::uint8_t>(128 + std::lround(127 * level)));
      } else {
        const auto value = static_cast<std::uint16_t>(std::lround(32767 * level));
        bytes.push_back(static_cast<std::uint8_t>(value));
        bytes.push_back(static_cast<std::uint8_t>(value >> 8));
      }
    }
  }
  return bytes;
}

Bytes Recording(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
  return WavBuilder()
      .Riff()
      .Format(channels, rate, bits)
      .Data(Tone(rate / 4, bits, channels))
      .Bytes();
}

// Float samples beyond full scale at the playback rate: converted with a clipping warning.
Bytes LoudFloat(std::size_t count) {
  Bytes bytes;
  for (std::size_t i = 0; i < count; ++i) {
    const auto bits = std::bit_cast<std::uint32_t>(i % 2 == 0 ? 1.5F : -1.5F);
    for (int shift = 0; shift < 32; shift += 8) {
      bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
    }
  }
  constexpr std::uint16_t kFloatTag = 3;
  return WavBuilder().Riff().Format(1, 8000, 32, 16, kFloatTag).Data(bytes).Bytes();
}

const Bytes kPlain = Recording(1, 8000, 8);
const Bytes kStereo = Recording(2, 44100, 16);

bool Mentions(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

std::string FileName(std::string_view path) {
  return std::filesystem::path(path).filename().string();
}

// The dynamic loader names every library it loads on standard error under LD_DEBUG=libs.
TEST(ImporterModule, IsLoadedOnlyForARecordingThatNeedsConverting) {
  struct Case {
    const char* what;
    Bytes bytes;
    std::vector<std::string> options;
    int exitStatus;
    bool loaded;
  };
  const Case cases[] = {
      {"plain", kPlain, {}, 0, false},
      {"refused plain", WavBuilder().Riff().Format().Bytes(), {}, 1, false},
      {"stereo", kStereo, {}, 0, true},
      {"another rate", Recording(1, 11025, 8), {}, 0, true},
      {"stereo, not converted", kStereo, {"--no-convert"}, 1, false},
  };
  for (const Case& c : cases) {
    TempDir run;
    WriteFile(run / "clip.wav", c.bytes);
    std::vector<std::string> args = c.options;
    args.push_back("clip.wav");
    auto environment = kEnvironment;
    environment.emplace_back("LD_DEBUG", "libs");
    ProgramResult result = RunProgram(kProgram, args, run.path(), environment);
    EXPECT_EQ(result.exitStatus, c.exitStatus) << c.what;
    EXPECT_EQ(Mentions(result.err, FileName(kModule)), c.loaded) << c.what;
    EXPECT_EQ(Mentions(result.err, "libsndfile"), c.loaded) << c.what;
  }
}

// The module's result crosses a C interface field by field; the program must end up with what
// the importer gives in process: every output byte, the summary and the warnings.
TEST(ImporterModule, ConvertsAsTheImporterDoesInProcess) {
  struct Case {
    const char* what;
    Bytes bytes;
  };
  const Case cases[] = {
      {"stereo 16-bit", kStereo},
      {"another rate", Recording(1, 22050, 8)},
      {"clipping float", LoudFloat(900)},
  };
  for (const Case& c : cases) {
    TempDir run;
    WriteFile(run / "clip.wav", c.bytes);

    TempDir direct;
    RunSettings settings;
    settings.wavPath = run / "clip.wav";
    settings.baseName = platform::FileText::Gbk("clip");
    settings.outputFolder = direct.path();
    settings.outputs = OutputSet::All();
    settings.date = kEpochDate;
    RecordingSink sink;
    RunOutcome outcome = RunConversion(settings, sink, ImportSamples);
    ASSERT_EQ(outcome.status, RunStatus::Completed) << c.what << sink.AllText();
    ASSERT_TRUE(outcome.conversion.has_value()) << c.what;
    std::string summary = cli::FormatSummary("clip.wav", outcome);
    std::string warnings;
    for (const platform::Message& warning : outcome.warnings) {
      warnings += "velbrin-cli: clip.wav: " + warning.Rendered() + "\n";
    }

    TempDir viaModule;
    ProgramResult result =
        RunProgram(kProgram, {"-t", "all", "--dir", viaModule.path().string(), "clip.wav"},
                   run.path(), kEnvironment);
    EXPECT_EQ(result.exitStatus, 0) << c.what << result.err;
    // The command line adds its advice for samples at the rails after the reader's warnings.
    EXPECT_EQ(result.err.substr(0, warnings.size()), warnings) << c.what;
    EXPECT_EQ(result.err.find("-e optimal") != std::string::npos, outcome.samplesAtTheRails > 0)
        << c.what << result.err;
    // The program names the outputs with its --dir; the rest of the line must agree.
    EXPECT_EQ(result.out.substr(0, result.out.find(", wrote ")),
              summary.substr(0, summary.find(", wrote ")))
        << c.what;
    ASSERT_EQ(viaModule.Files(), direct.Files()) << c.what;
    for (const std::string& name : direct.Files()) {
      EXPECT_EQ(ReadFile(viaModule / name), ReadFile(direct / name)) << c.what << ": " << name;
    }
  }
}

// A converted recording's loop, scaled to the playback rate, reaches the bank through the module as
// it leaves the importer.
TEST(ImporterModule, HandsOnAConvertedRecordingsLoop) {
  struct Case {
    const char* what;
    std::uint16_t channels;
    std::uint32_t rate;
    std::uint16_t bits;
  };
  const Case cases[] = {
      {"16-bit 44.1 kHz", 1, 44100, 16},
      {"stereo 16-bit 8000 Hz", 2, 8000, 16},
      {"8-bit 16 kHz", 1, 16000, 8},
  };
  for (const Case& c : cases) {
    const Bytes file = WavBuilder()
                           .Riff()
                           .Format(c.channels, c.rate, c.bits)
                           .Data(Tone(c.rate / 4, c.bits, c.channels))
                           .Sampler({{c.rate / 40, c.rate / 10 - 1}})
                           .Bytes();
    auto samples = std::make_unique<SampleBuffer>();
    const WavReadResult direct = ImportSampleBytes(file, *samples);
    ASSERT_TRUE(direct.loop.has_value()) << c.what;

    TempDir run;
    WriteFile(run / "x.wav", file);
    const ProgramResult result =
        RunProgram(kProgram, {"--bank", "b", "x.wav"}, run.path(), kEnvironment);
    ASSERT_EQ(result.exitStatus, 0) << c.what << result.err;
    const std::string header = ReadFile(run / "b.h");
    const std::string defines = "#define B_X_LOOP_START " + std::to_string(direct.loop->start) +
                                "UL\n#define B_X_LOOP_END " + std::to_string(direct.loop->end) +
                                "UL\n";
    EXPECT_NE(header.find(defines), std::string::npos) << c.what << ":\n" << header;
  }
}

enum class Placement {
  Missing,    // the program alone
  Beside,     // as in the build tree
  Installed,  // where the install puts it, relative to the program
  Broken,     // a file of that name that is no module
};

struct PlacementCase {
  const char* what;
  Placement placement;
  bool viaLink;  // started through a symbolic link in another folder
  int exitStatus;
};

// Test names show the row; the bytes of the struct say nothing.
void PrintTo(const PlacementCase& row, std::ostream* out) {
  *out << row.what;
}

// A copy of the program in "bin" of its own folder, with the module placed as the case says.
class ModulePlacementTest : public ::testing::TestWithParam<PlacementCase> {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(bin_);
    std::filesystem::create_directories(run_);
    std::filesystem::copy_file(kProgram, bin_ / FileName(kProgram));
    WriteFile(run_ / "plain.wav", kPlain);
    WriteFile(run_ / "stereo.wav", kStereo);
  }

  // The module's path as the program sees it, from its own real location.
  std::filesystem::path Place(Placement placement) const {
    const std::filesystem::path bin = std::filesystem::canonical(bin_);
    const std::filesystem::path beside = bin / FileName(kModule);
    const std::filesystem::path installed =
        (bin / kInstalledModuleFolder / FileName(kModule)).lexically_normal();
    switch (placement) {
      case Placement::Missing:
        return installed;  // where the program last looks, and which it names
      case Placement::Beside:
        std::filesystem::copy_file(kModule, beside);
        return beside;
      case Placement::Installed:
        std::filesystem::create_directories(installed.parent_path());
        std::filesystem::copy_file(kModule, installed);
        return installed;
      case Placement::Broken:
        WriteFile(beside, "not a module");
        return beside;
    }
    return {};
  }

  std::filesystem::path Program(bool viaLink) const {
    if (!viaLink) {
      return bin_ / FileName(kProgram);
    }
    std::filesystem::path link = root_ / "links" / FileName(kProgram);
    std::filesystem::create_directories(link.parent_path());
    std::filesystem::create_symlink(bin_ / FileName(kProgram), link);
    return link;
  }

  TempDir root_;
  const std::filesystem::path bin_ = root_ / "bin";
  const std::filesystem::path run_ = root_ / "run";
};

TEST_P(ModulePlacementTest, ConvertsWhenFoundAndOtherwiseSaysWhy) {
  const PlacementCase& row = GetParam();
  const std::filesystem::path module = Place(row.placement);
  const std::filesystem::path program = Program(row.viaLink);

  ProgramResult converted = RunProgram(program, {"-q", "stereo.wav"}, run_, kEnvironment);
  EXPECT_EQ(converted.exitStatus, row.exitStatus) << converted.err;
  if (row.exitStatus == 0) {
    EXPECT_EQ(converted.err, "");
    EXPECT_TRUE(std::filesystem::exists(run_ / "adpcm_stereo.h"));
  } else {
    // What the file is, why it stays so, and which module could not be loaded.
    EXPECT_EQ(
        converted.err.rfind("velbrin-cli: stereo.wav: 不支持的WAV格式: 16-bit, 2 channels, "
                            "44100 Hz; 本工具只接受 8-bit 单声道 PCM; 无法载入格式转换模块: " +
                                module.string() + ": ",
                            0),
        0u)
        << converted.err;
    EXPECT_FALSE(std::filesystem::exists(run_ / "adpcm_stereo.h"));
  }
  // A plain WAV never needs the module.
  ProgramResult plain = RunProgram(program, {"-q", "plain.wav"}, run_, kEnvironment);
  EXPECT_EQ(plain.exitStatus, 0) << plain.err;
  EXPECT_TRUE(std::filesystem::exists(run_ / "adpcm_plain.h"));
}

const PlacementCase kPlacements[] = {
    {"Missing", Placement::Missing, false, 1},
    {"Beside", Placement::Beside, false, 0},
    {"Installed", Placement::Installed, false, 0},
    {"InstalledProgramStartedThroughALink", Placement::Installed, true, 0},
    {"Broken", Placement::Broken, false, 1},
};

INSTANTIATE_TEST_SUITE_P(Placements, ModulePlacementTest, ::testing::ValuesIn(kPlacements),
                         [](const ::testing::TestParamInfo<PlacementCase>& row) {
                           return std::string(row.param.what);
                         });

}  // namespace
}  // namespace velbrin::testing
