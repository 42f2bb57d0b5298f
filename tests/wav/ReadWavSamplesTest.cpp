#include "wav/ReadWavSamples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/TextEncoding.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavBuilder.h"
#include "tests/wav/WavLayouts.h"

namespace velbrin {
namespace {

using testing::Bytes;
using testing::kSamples;
using testing::PlainWav;
using testing::ReadCase;
using testing::ReadCases;
using testing::RefusedCase;
using testing::RefusedCases;
using testing::WavBuilder;

// What the reader must leave alone: every byte past the samples it delivers.
constexpr std::uint8_t kUntouched = 0xEE;

std::string Utf8(const platform::Message& message) {
  return message.Rendered();
}

class ReadsSamples : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadsSamples, DeliversTheDataBytesAndNothingMore) {
  const ReadCase& c = GetParam();
  SampleBuffer samples;
  samples.fill(kUntouched);

  WavReadResult result = ParseWavSamples(c.file, samples);

  ASSERT_TRUE(result.ok()) << Utf8(result.message);
  ASSERT_EQ(result.sampleCount, c.samples.size());
  EXPECT_TRUE(std::equal(c.samples.begin(), c.samples.end(), samples.begin()));
  EXPECT_TRUE(std::all_of(samples.begin() + c.samples.size(), samples.end(),
                          [](std::uint8_t b) { return b == kUntouched; }));
  ASSERT_EQ(result.warnings.size(), c.warnings.size());
  for (std::size_t i = 0; i < c.warnings.size(); ++i) {
    EXPECT_NE(Utf8(result.warnings[i]).find(c.warnings[i]), std::string::npos)
        << Utf8(result.warnings[i]);
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, ReadsSamples, ::testing::ValuesIn(ReadCases()),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(ParseWavSamples, ReportsTheDeclaredFormat) {
  SampleBuffer samples;
  WavReadResult result =
      ParseWavSamples(WavBuilder().Riff().Format(1, 11025).Data(kSamples).Bytes(), samples);
  EXPECT_EQ(result.format.formatTag, 1);
  EXPECT_EQ(result.format.channels, 1);
  EXPECT_EQ(result.format.sampleRate, 11025u);
  EXPECT_EQ(result.format.byteRate, 11025u);
  EXPECT_EQ(result.format.blockAlign, 1);
  EXPECT_EQ(result.format.bitsPerSample, 8);
}

class RefusesFile : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusesFile, SaysWhatIsWrongAndDeliversNothing) {
  const RefusedCase& c = GetParam();
  SampleBuffer samples;
  samples.fill(kUntouched);

  WavReadResult result = ParseWavSamples(c.file, samples);

  EXPECT_EQ(result.error, c.error);
  EXPECT_EQ(result.sampleCount, 0u);
  EXPECT_NE(Utf8(result.message).find(c.message), std::string::npos) << Utf8(result.message);
  EXPECT_TRUE(
      std::all_of(samples.begin(), samples.end(), [](std::uint8_t b) { return b == kUntouched; }));
}

INSTANTIATE_TEST_SUITE_P(BadFiles, RefusesFile, ::testing::ValuesIn(RefusedCases()),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(ReadWavSamples, ReadsTheFileAtThePath) {
  testing::TempDir dir;
  testing::WriteFile(dir / "tone.wav", PlainWav(kSamples));
  SampleBuffer samples;

  WavReadResult result = ReadWavSamples(samples, dir / "tone.wav");

  ASSERT_TRUE(result.ok());
  ASSERT_EQ(result.sampleCount, kSamples.size());
  EXPECT_TRUE(std::equal(kSamples.begin(), kSamples.end(), samples.begin()));
}

TEST(ReadWavSamples, SaysSoWhenTheFileCannotBeOpened) {
  testing::TempDir dir;
  for (const std::filesystem::path& path :
       {dir / "absent.wav", std::filesystem::path(), dir.path()}) {
    SampleBuffer samples;
    WavReadResult result = ReadWavSamples(samples, path);
    EXPECT_EQ(result.error, WavError::CannotOpen) << path;
    EXPECT_EQ(Utf8(result.message), "打开文件失败!") << path;
  }
}

// A gigabyte (sparse: it takes no room on the disk) is refused before it is read whole.
TEST(ReadWavSamples, RefusesAFileFarTooLargeForAClip) {
  testing::TempDir dir;
  testing::WriteFile(dir / "huge.wav", PlainWav(kSamples));
  std::filesystem::resize_file(dir / "huge.wav", std::uintmax_t{1} << 30);
  SampleBuffer samples;

  WavReadResult result = ReadWavSamples(samples, dir / "huge.wav");

  EXPECT_EQ(result.error, WavError::FileTooLarge);
  EXPECT_EQ(Utf8(result.message), "录音文件过大: 超过 268435456 字节");
}

}  // namespace
}  // namespace velbrin
