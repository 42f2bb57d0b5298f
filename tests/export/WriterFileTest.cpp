// How both text writers' files go onto disk: name, replacement, and failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "export/WriteHeaderFile.h"
#include "export/WritePlotScript.h"
#include "platform/DiskOutputStore.h"
#include "platform/TextEncoding.h"
#include "tests/export/Golden.h"
#include "tests/support/RecordingSink.h"
#include "tests/support/TempDir.h"

namespace velbrin {
namespace {

namespace fs = std::filesystem;
using Bytes = std::span<const std::uint8_t>;

struct WriterCase {
  const char* label;
  std::function<platform::WriteResult(Bytes, std::string_view, const fs::path&)> write;
  std::function<std::string(Bytes, std::string_view)> format;  // what the file must hold
  const char* extension;
  platform::Message (*failureLine)();  // what a console shows for a file not written
  const char* failureText;             // UTF-8
};

void PrintTo(const WriterCase& writer, std::ostream* out) {
  *out << writer.label;
}

const WriterCase kWriters[] = {
    {"Header",
     [](Bytes data, std::string_view name, const fs::path& folder) {
       const auto gbkName = platform::FileText::Gbk(std::string(name));
       return platform::DiskOutputStore().Put(
           platform::OutputTarget::Of(folder, gbkName, ".h"),
           FormatHeaderFile(data, gbkName, HeaderFacts{}, testing::kExampleClock));
     },
     [](Bytes data, std::string_view name) {
       return FormatHeaderFile(data, platform::FileText::Gbk(std::string(name)), HeaderFacts{},
                               testing::kExampleClock);
     },
     ".h", HeaderFailureLine, "创建文件失败!\n"},
    {"PlotScript",
     [](Bytes data, std::string_view name, const fs::path& folder) {
       return platform::DiskOutputStore().Put(
           platform::OutputTarget::Of(folder, platform::FileText::Gbk(std::string(name)), ".m"),
           FormatPlotScript(data));
     },
     [](Bytes data, std::string_view) { return FormatPlotScript(data); }, ".m",
     PlotScriptFailureLine, "创建文件m失败!\n"},
};

class WriterFileTest : public ::testing::TestWithParam<WriterCase> {
 protected:
  // Writes `name` with the parameter's writer and checks the file holds exactly its text.
  void ExpectWritten(const std::string& gbkName, const fs::path& file) {
    const WriterCase& writer = GetParam();
    ASSERT_TRUE(writer.write(values_, gbkName, folder_.path()));
    EXPECT_EQ(testing::ReadFile(file), writer.format(values_, gbkName));
    EXPECT_EQ(folder_.Files(), std::vector<std::string>{file.filename().string()});
  }

  std::string Extension() const { return GetParam().extension; }

  testing::TempDir folder_;
  const std::vector<std::uint8_t> values_{0x80, 0x05, 0xff, 0x00};
};

TEST_P(WriterFileTest, WritesNamePlusExtensionInTheFolder) {
  ExpectWritten("pcm_tone", folder_ / ("pcm_tone" + Extension()));
}

// Longer than the 17 bytes a fixed file-name buffer would hold.
TEST_P(WriterFileTest, TakesALongName) {
  const std::string name = "adpcm4_a_long_base_name_for_one_clip";
  ExpectWritten(name, folder_ / (name + Extension()));
}

TEST_P(WriterFileTest, SpellsAGbkNameInUtf8OnDisk) {
  ExpectWritten("wav_" + platform::Gbk("声音"), folder_ / ("wav_声音" + Extension()));
}

TEST_P(WriterFileTest, ReplacesAnExistingFileWithoutKeepingItsBytes) {
  const fs::path file = folder_ / ("wav_tone" + Extension());
  testing::WriteFile(file, std::string(100'000, 'x'));
  ExpectWritten("wav_tone", file);
}

TEST_P(WriterFileTest, SaysWhyAndLeavesNoFileWhenTheOutputCannotBeCreated) {
  struct Obstacle {
    const char* reason;
    fs::path folder;
    std::string name;
  };
  testing::WriteFile(folder_ / "plain-file", std::string_view("keep"));
  fs::create_directory(folder_ / ("wav_taken" + Extension()));
  const Obstacle obstacles[] = {
      {"the folder is a file", folder_ / "plain-file", "wav_tone"},
      {"the folder does not exist", folder_ / "missing", "wav_tone"},
      {"a folder holds the name", folder_.path(), "wav_taken"},
      {"the name is not GBK", folder_.path(), "wav_\x81"},
      {"the name is too long for the file system", folder_.path(), std::string(300, 'n')},
  };
  const std::vector<std::string> before = folder_.Files();
  for (const Obstacle& obstacle : obstacles) {
    SCOPED_TRACE(obstacle.reason);
    const platform::WriteResult result = GetParam().write(values_, obstacle.name, obstacle.folder);
    EXPECT_FALSE(result);
    EXPECT_TRUE(result.reason);
    EXPECT_EQ(folder_.Files(), before);
  }
  EXPECT_EQ(GetParam().failureLine().Rendered(), GetParam().failureText);
  EXPECT_EQ(testing::ReadFile(folder_ / "plain-file"), "keep");
}

INSTANTIATE_TEST_SUITE_P(BothWriters, WriterFileTest, ::testing::ValuesIn(kWriters),
                         [](const auto& testInfo) { return std::string(testInfo.param.label); });

}  // namespace
}  // namespace velbrin
