#include "wav/ReadResultBytes.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

#include "platform/ComposeMessage.h"

namespace velbrin {
namespace {

// Every field set, none to its default, so that a field the serialization drops shows.
WavReadResult FullyFilled() {
  WavReadResult read;
  read.error = WavError::None;
  read.message = platform::Compose("采样率为 {0} Hz", {44100});
  read.reason = std::error_code(EIO, std::generic_category());
  read.sampleCount = 5;
  read.format = {.formatTag = 1,
                 .channels = 2,
                 .sampleRate = 44100,
                 .byteRate = 176400,
                 .blockAlign = 4,
                 .bitsPerSample = 16};
  read.warnings = {
      platform::MessageText("编码完成!"),
      platform::Compose("警告: 转换时有 {0} 个采样超出 8 位范围, 已削波 (clipped)", {3})};
  read.conversion = SourceConversion{.source = "16-bit, 2 channels, 44100 Hz",
                                     .bitsPerSample = 16,
                                     .channels = 2,
                                     .sampleRate = 44100,
                                     .clippedSamples = 3};
  read.loop = SampleLoop{1, 4};
  read.loopProblem = platform::MessageText("录音文件不完整: 文件没有声明长度");
  read.levels = {128.25F, -0.5F, 255.75F, 127.5F, 1e-3F};
  return read;
}

void ExpectSame(const WavReadResult& back, const WavReadResult& read) {
  EXPECT_EQ(back.error, read.error);
  EXPECT_EQ(back.message, read.message);
  EXPECT_EQ(back.reason, read.reason);
  EXPECT_EQ(back.sampleCount, read.sampleCount);
  EXPECT_EQ(back.format.formatTag, read.format.formatTag);
  EXPECT_EQ(back.format.channels, read.format.channels);
  EXPECT_EQ(back.format.sampleRate, read.format.sampleRate);
  EXPECT_EQ(back.format.byteRate, read.format.byteRate);
  EXPECT_EQ(back.format.blockAlign, read.format.blockAlign);
  EXPECT_EQ(back.format.bitsPerSample, read.format.bitsPerSample);
  EXPECT_EQ(back.warnings, read.warnings);
  EXPECT_EQ(back.conversion, read.conversion);
  EXPECT_EQ(back.loop, read.loop);
  EXPECT_EQ(back.loopProblem, read.loopProblem);
  EXPECT_EQ(back.levels, read.levels);
}

TEST(ReadResultBytes, GivesBackEveryFieldAndTheSamples) {
  const WavReadResult read = FullyFilled();
  const std::array<std::uint8_t, 5> samples{0, 1, 128, 254, 255};
  std::array<std::uint8_t, 8> back{};
  const std::optional<WavReadResult> taken =
      DeserializeReadResult(SerializeReadResult(read, samples), back);
  ASSERT_TRUE(taken.has_value());
  ExpectSame(*taken, read);
  EXPECT_TRUE(std::equal(samples.begin(), samples.end(), back.begin()));
}

TEST(ReadResultBytes, GivesBackARefusalWithoutSamples) {
  WavReadResult refused;
  refused.error = WavError::TooManySamples;
  refused.message = platform::Compose("录音过长: 转换后为 {0} 个采样, {1}", {70000, 65536});
  refused.reason = std::error_code(ENOENT, std::system_category());
  const std::optional<WavReadResult> taken =
      DeserializeReadResult(SerializeReadResult(refused, {}), {});
  ASSERT_TRUE(taken.has_value());
  ExpectSame(*taken, refused);
}

TEST(ReadResultBytes, RefusesBytesThatAreNoWholeResultOfThisVersion) {
  const std::array<std::uint8_t, 5> samples{};
  const std::string bytes = SerializeReadResult(FullyFilled(), samples);
  std::array<std::uint8_t, 8> room{};
  // Where the warnings' count lies: the version, the error, the message, the reason, the sample
  // count and the format before it.
  const std::size_t warningsAt = 4 + 4 + 4 + FullyFilled().message.Serialized().size() + 5 + 4 + 16;
  std::string countedPastTheEnd = bytes.substr(0, warningsAt) + std::string(4, '\xFF');
  std::string otherVersion = bytes;
  otherVersion[0] = static_cast<char>(kReadResultBytesVersion + 1);
  struct Case {
    const char* what;
    std::string bytes;
    std::size_t room;
  };
  const Case cases[] = {
      {"nothing", "", room.size()},
      {"another version", otherVersion, room.size()},
      {"cut short", bytes.substr(0, bytes.size() - 1), room.size()},
      {"with bytes after it", bytes + '\0', room.size()},
      {"more samples than there is room for", bytes, 4},
      {"a count of warnings no bytes could hold", countedPastTheEnd, room.size()},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(DeserializeReadResult(c.bytes, std::span(room).first(c.room)).has_value())
        << c.what;
  }
}

}  // namespace
}  // namespace velbrin
