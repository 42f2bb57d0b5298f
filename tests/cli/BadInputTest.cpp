#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/cli/RunProgram.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavBuilder.h"

namespace velbrin::testing {
namespace {

constexpr std::string_view kProgram = VELBRIN_CLI_PROGRAM;

using Files = std::vector<std::string>;
using Bytes = std::vector<std::uint8_t>;

// Every row asks for every output, so that a refused input that wrote any one of them shows.
const Files kAllOutputs{"adpcm4_clip.h", "adpcm4_clip.m", "adpcm_clip.h", "adpcm_clip.m",
                        "clip.out",      "clip.wav",      "pcm_clip.h",   "pcm_clip.m",
                        "wav_clip.h",    "wav_clip.m"};
const Files kOnlyTheInput{"clip.wav"};

Bytes Samples(std::size_t count) {
  Bytes samples(count);
  for (std::size_t i = 0; i < count; ++i) {
    samples[i] = static_cast<std::uint8_t>(128 + (i * 29 % 61) - 30);
  }
  return samples;
}

// A format chunk of 14 bytes: everything up to the block align, no bits per sample.
const Bytes kShortFormatBody{1, 0, 1, 0, 0x40, 0x1F, 0, 0, 0x40, 0x1F, 0, 0, 1, 0};

Bytes Truncated(Bytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

using Options = std::vector<std::string>;
const Options kNoOptions;
// The importer would convert 16-bit and stereo recordings; --no-convert keeps the reader's
// refusal, which build pipelines rely on.
const Options kNoConvert{"--no-convert"};

enum class InputKind {
  File,        // the bytes, readable
  Folder,      // a folder where the WAV should be
  Unreadable,  // the bytes, without read permission
};

struct BadInput {
  const char* name;
  InputKind kind;
  Bytes bytes;
  Options options;  // before "-t all clip.wav"
  int exitStatus;
  const char* message;  // part of the line on standard error; "" for none at all
  const char* summary;  // the start of standard output; "" for none at all
  Files files;          // the folder's files afterwards
};

// Inputs a build might hand over by mistake. Each row says how the program ends, what it says on
// standard error and which files the folder holds afterwards: only the input when it is refused.
const BadInput kBadInputs[] = {
    {"EmptyFile", InputKind::File, Bytes(), kNoOptions, 1,
     "不是有效的WAV文件: 文件在 RIFF 头中结束", "", kOnlyTheInput},
    {"ElevenBytes", InputKind::File, Truncated(PlainWav(Samples(10)), 11), kNoOptions, 1,
     "不是有效的WAV文件: 文件在 RIFF 头中结束", "", kOnlyTheInput},
    {"WrongFormType", InputKind::File,
     WavBuilder().Riff("RIFF", "WAVX").Format().Data(Samples(10)).Bytes(), kNoOptions, 1,
     "不是有效的WAV文件: 文件类型为 \"WAVX\", 不是 \"WAVE\"", "", kOnlyTheInput},
    {"NoFormatChunk", InputKind::File, WavBuilder().Riff().Data(Samples(10)).Bytes(), kNoOptions, 1,
     "不是有效的WAV文件: data 块之前缺少 fmt 块", "", kOnlyTheInput},
    {"NoDataChunk", InputKind::File,
     WavBuilder().Riff().Format().Chunk("LIST", Samples(10)).Bytes(), kNoOptions, 1,
     "不是有效的WAV文件: 缺少 data 块", "", kOnlyTheInput},
    {"FormatChunkShorterThan16", InputKind::File,
     WavBuilder().Riff().Chunk("fmt ", kShortFormatBody).Data(Samples(10)).Bytes(), kNoOptions, 1,
     "不是有效的WAV文件: fmt 块长 14 字节, 至少应为 16", "", kOnlyTheInput},
    {"SixteenBit", InputKind::File,
     WavBuilder().Riff().Format(1, 8000, 16).Data(Samples(20)).Bytes(), kNoConvert, 1,
     "不支持的WAV格式: 16-bit, 1 channel, 8000 Hz", "", kOnlyTheInput},
    {"Stereo", InputKind::File, WavBuilder().Riff().Format(2, 8000, 8).Data(Samples(20)).Bytes(),
     kNoConvert, 1, "不支持的WAV格式: 8-bit, 2 channels, 8000 Hz", "", kOnlyTheInput},
    {"SamplesBeyondTheLimit", InputKind::File, PlainWav(Samples(65537)), kNoOptions, 1,
     "数据块过长: 65537 字节, 上限为 65536 个采样", "", kOnlyTheInput},
    // A data chunk that claims more than the file holds is not refused: the samples present are
    // used, with a warning, and every output is written.
    {"DataSizePastTheEnd", InputKind::File,
     WavBuilder().Riff().Format().ChunkWithSize("data", 100, Samples(60)).Bytes(), kNoOptions, 0,
     "警告: 文件在数据中结束, 声明的 100 个采样中缺少 40 个, 只使用现有的 60 个",
     "clip.wav: 60 samples, ", kAllOutputs},
    // All ones is what a streaming writer leaves when it does not know the length: the data runs
    // to the end of the file, nothing is missing and there is nothing to warn about.
    {"DataSizeUnknown", InputKind::File,
     WavBuilder().Riff().Format().ChunkWithSize("data", 0xFFFFFFFF, Samples(60)).Bytes(),
     kNoOptions, 0, "", "clip.wav: 60 samples, ", kAllOutputs},
    {"FolderGivenAsTheWav", InputKind::Folder, Bytes(), kNoOptions, 1, "打开文件失败!", "",
     kOnlyTheInput},
    {"NoReadPermission", InputKind::Unreadable, PlainWav(Samples(10)), kNoOptions, 1,
     "打开文件失败!", "", kOnlyTheInput},
};

// Test names show the row; the bytes of the struct say nothing.
void PrintTo(const BadInput& row, std::ostream* out) {
  *out << row.name;
}

class BadInputTest : public ::testing::TestWithParam<BadInput> {
 protected:
  void MakeInput(const BadInput& row) const {
    const std::filesystem::path wav = run_ / "clip.wav";
    if (row.kind == InputKind::Folder) {
      std::filesystem::create_directory(wav);
      return;
    }
    WriteFile(wav, row.bytes);
    if (row.kind == InputKind::Unreadable) {
      std::filesystem::permissions(wav, std::filesystem::perms::owner_write);
    }
  }

  Files RunFiles() const { return testing::FilesIn(run_); }

  TempDir root_;
  const std::filesystem::path run_ = root_ / "run";
};

TEST_P(BadInputTest, ExitsWithItsStatusSaysWhyAndWritesOnlyWhatItShould) {
  const BadInput& row = GetParam();
  if (row.kind == InputKind::Unreadable && ::geteuid() == 0) {
    GTEST_SKIP() << "root reads any file";
  }
  std::filesystem::create_directory(run_);
  MakeInput(row);
  std::vector<std::string> args = row.options;
  args.insert(args.end(), {"-t", "all", "clip.wav"});
  ProgramResult result = RunProgram(kProgram, args, run_, {{"LC_ALL", "zh_CN.UTF-8"}});

  EXPECT_EQ(result.exitStatus, row.exitStatus) << result.err;
  const std::string message(row.message);
  if (message.empty()) {
    EXPECT_EQ(result.err, "");
  } else {
    EXPECT_EQ(result.err.rfind("velbrin-cli: clip.wav: ", 0), 0u) << result.err;
    EXPECT_NE(result.err.find(message), std::string::npos) << result.err;
  }
  const std::string summary(row.summary);
  if (summary.empty()) {
    EXPECT_EQ(result.out, "");
  } else {
    EXPECT_EQ(result.out.rfind(summary, 0), 0u) << result.out;
  }
  EXPECT_EQ(RunFiles(), row.files);
  EXPECT_EQ(root_.Files(), Files{"run"});
}

INSTANTIATE_TEST_SUITE_P(Rows, BadInputTest, ::testing::ValuesIn(kBadInputs),
                         [](const ::testing::TestParamInfo<BadInput>& row) {
                           return std::string(row.param.name);
                         });

}  // namespace
}  // namespace velbrin::testing
