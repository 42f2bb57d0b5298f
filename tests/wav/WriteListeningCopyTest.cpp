#include "wav/WriteListeningCopy.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/DiskOutputStore.h"
#include "platform/TextEncoding.h"
#include "tests/support/RecordingSink.h"
#include "tests/support/TempDir.h"
#include "wav/ReadWavSamples.h"

namespace velbrin {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kHeaderSize = 44;

Bytes Ramp(std::size_t count) {
  Bytes bytes(count);
  for (std::size_t i = 0; i < count; ++i) {
    bytes[i] = static_cast<std::uint8_t>(i * 13 + 5);
  }
  return bytes;
}

// The listening copy's file as a run names it: the base name alone.
platform::OutputTarget Target(const std::filesystem::path& folder, const std::string& gbkName) {
  return platform::OutputTarget::Of(folder, platform::FileText::Gbk(gbkName), ".out");
}

// The copy onto disk, as a run of the command line stores it.
platform::WriteResult WriteListeningCopy(const Bytes& samples,
                                         const platform::OutputTarget& target) {
  return platform::DiskOutputStore().Put(target, FormatListeningCopy(samples));
}

std::uint32_t U32At(const std::string& file, std::size_t offset) {
  std::uint32_t value = 0;
  for (std::size_t i = 4; i-- > 0;) {
    value = (value << 8) | static_cast<std::uint8_t>(file[offset + i]);
  }
  return value;
}

TEST(FormatListeningCopy, OneSecondHasTheWellKnownHeader) {
  const Bytes samples = Ramp(8000);
  const std::string file = FormatListeningCopy(samples);

  const std::string header{
      "\x52\x49\x46\x46\x64\x1F\x00\x00\x57\x41\x56\x45\x66\x6D\x74\x20\x10\x00\x00\x00\x01\x00"
      "\x01\x00\x40\x1F\x00\x00\x40\x1F\x00\x00\x01\x00\x08\x00\x64\x61\x74\x61\x40\x1F\x00\x00",
      kHeaderSize};
  ASSERT_EQ(file.size(), 8044u);
  EXPECT_EQ(file.substr(0, kHeaderSize), header);
  EXPECT_EQ(file.substr(kHeaderSize), std::string(samples.begin(), samples.end()));
}

// The file is always 44 + n bytes, without a pad byte after an odd n, and the reader gets back
// exactly what was written.
TEST(FormatListeningCopy, SizesAddUpAndTheReaderReadsItBack) {
  for (std::size_t n : {0u, 1u, 1001u, 65536u}) {
    const Bytes samples = Ramp(n);
    const std::string file = FormatListeningCopy(samples);
    ASSERT_EQ(file.size(), kHeaderSize + n) << n;
    EXPECT_EQ(U32At(file, 4), n + 36) << n;
    EXPECT_EQ(U32At(file, 40), n) << n;

    SampleBuffer read;
    WavReadResult result = ParseWavSamples(
        std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()), read);
    ASSERT_TRUE(result.ok()) << n;
    EXPECT_TRUE(result.warnings.empty()) << n;
    ASSERT_EQ(result.sampleCount, n);
    EXPECT_TRUE(std::equal(samples.begin(), samples.end(), read.begin())) << n;
  }
}

TEST(WriteListeningCopy, NamesTheFileAfterTheBaseName) {
  struct Case {
    std::string gbkName;
    std::string fileName;  // as the file system spells it
  };
  const std::vector<Case> cases{
      {"tone", "tone.out"},
      {"", ".out"},
      {platform::Gbk("提示音"), "提示音.out"},
      {"a_base_name_longer_than_fifteen_bytes", "a_base_name_longer_than_fifteen_bytes.out"},
  };
  const Bytes samples = Ramp(3);
  for (const Case& c : cases) {
    testing::TempDir dir;

    EXPECT_TRUE(WriteListeningCopy(samples, Target(dir.path(), c.gbkName))) << c.fileName;

    EXPECT_EQ(dir.Files(), std::vector<std::string>{c.fileName});
    EXPECT_EQ(testing::ReadFile(dir / c.fileName), FormatListeningCopy(samples));
  }
}

TEST(WriteListeningCopy, ReplacesAnEarlierCopy) {
  testing::TempDir dir;
  testing::WriteFile(dir / "tone.out", std::string(5000, 'x'));

  ASSERT_TRUE(WriteListeningCopy(Ramp(3), Target(dir.path(), "tone")));

  EXPECT_EQ(testing::ReadFile(dir / "tone.out"), FormatListeningCopy(Ramp(3)));
}

TEST(WriteListeningCopy, SaysWhyTheFileCannotBeWrittenAndTheConsoleSaysWrong) {
  testing::TempDir dir;
  std::filesystem::create_directory(dir / "tone.out");  // a folder stands where the file would
  for (const std::filesystem::path& folder : {dir / "missing", dir.path()}) {
    const platform::WriteResult result = WriteListeningCopy(Ramp(3), Target(folder, "tone"));

    EXPECT_FALSE(result) << folder;
    EXPECT_TRUE(result.reason) << folder;
    EXPECT_EQ(result.file, folder / "tone.out");
  }
  EXPECT_EQ(ListeningCopyFailureLine().Rendered(), "wrong");
  EXPECT_EQ(dir.Files(), std::vector<std::string>{"tone.out"});
  EXPECT_TRUE(std::filesystem::is_directory(dir / "tone.out"));
}

}  // namespace
}  // namespace velbrin
