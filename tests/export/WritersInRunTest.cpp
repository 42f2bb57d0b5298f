// The writers as the conversion run drives them: every ticked output, one failure among them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "export/WriteHeaderFile.h"
#include "export/WritePlotScript.h"
#include "job/RunConversion.h"
#include "platform/TextEncoding.h"
#include "tests/export/Golden.h"
#include "tests/support/RecordingSink.h"
#include "tests/support/TempDir.h"

namespace velbrin {
namespace {

constexpr std::uint32_t kSampleCount = 25;

WavReadResult ReadRisingSamples(std::span<std::uint8_t> samples, const std::filesystem::path&) {
  for (std::uint32_t i = 0; i < kSampleCount; ++i) {
    samples[i] = static_cast<std::uint8_t>(0x70 + i);
  }
  WavReadResult result;
  result.sampleCount = kSampleCount;
  return result;
}

RunSettings EveryTextOutput(const std::filesystem::path& folder) {
  RunSettings settings;
  settings.baseName = platform::FileText::Gbk("tone-1");
  settings.outputFolder = folder;
  settings.outputs = OutputSet::All();
  settings.date = testing::kExampleDate;
  settings.outputs.Set(Output::ListeningCopy, false);
  return settings;
}

TEST(WritersInRun, AFailedHeaderLeavesTheOtherOutputsWritten) {
  testing::TempDir folder;
  std::filesystem::create_directory(folder / "adpcm_tone-1.h");  // cannot be replaced by a file
  testing::RecordingSink sink;

  RunOutcome outcome = RunConversion(EveryTextOutput(folder.path()), sink, ReadRisingSamples);

  ASSERT_EQ(sink.failures.size(), 1u);
  EXPECT_EQ(sink.failures[0].file, folder / "adpcm_tone-1.h");
  EXPECT_EQ(sink.failures[0].consoleLine.Rendered(), "创建文件失败!\n");
  EXPECT_EQ(folder.Files(),
            (std::vector<std::string>{"adpcm4_tone-1.h", "adpcm4_tone-1.m", "adpcm_tone-1.h",
                                      "adpcm_tone-1.m", "pcm_tone-1.h", "pcm_tone-1.m",
                                      "wav_tone-1.h", "wav_tone-1.m"}));
  EXPECT_TRUE(std::filesystem::is_directory(folder / "adpcm_tone-1.h"));

  SampleBuffer samples{};
  ReadRisingSamples(samples, {});
  auto input = std::span<const std::uint8_t>(samples).first(kSampleCount);
  EXPECT_EQ(testing::ReadFile(folder / "wav_tone-1.h"),
            FormatHeaderFile(input, platform::FileText::Gbk("wav_tone-1"),
                             {RatioMode::FourBit, outcome.sampleCount, outcome.valpredInitial, {}},
                             testing::kExampleClock));
  EXPECT_EQ(testing::ReadFile(folder / "wav_tone-1.m"), FormatPlotScript(input));
  // Only whole packed bytes: 25 four-bit codes fill 12.
  EXPECT_TRUE(testing::ReadFile(folder / "adpcm_tone-1.m").starts_with("t=0:1:11;\r\n"));

  // The dash is written as given, and the completion message names an identifier that will not
  // compile.
  EXPECT_NE(sink.messages.back().text.find("\"wav_tone-1\""), std::string::npos);
}

}  // namespace
}  // namespace velbrin
