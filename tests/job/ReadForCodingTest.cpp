#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "codec/SampleBuffer.h"
#include "job/CodeRecording.h"
#include "job/UninitialisedBytes.h"

namespace velbrin {
namespace {

constexpr std::uint8_t kMid = 128;

std::vector<std::uint8_t> Clip(std::size_t silence, std::size_t sound) {
  std::vector<std::uint8_t> samples(silence, kMid);
  for (std::size_t i = 0; i < sound; ++i) {
    samples.push_back(static_cast<std::uint8_t>(i % 2 == 0 ? 60 : 196));
  }
  return samples;
}

// Reads `recording` as a reader of 8-bit samples does, refusing more than the room it is given,
// and counts its calls: standard input can be read only once.
struct FakeReader {
  std::vector<std::uint8_t> recording;
  int* calls;

  WavReadResult operator()(std::span<std::uint8_t> samples, const std::filesystem::path&) const {
    ++*calls;
    WavReadResult read;
    if (recording.size() > samples.size()) {
      read.error = WavError::TooManySamples;
      return read;
    }
    std::copy(recording.begin(), recording.end(), samples.begin());
    read.sampleCount = static_cast<std::uint32_t>(recording.size());
    return read;
  }
};

struct Case {
  const char* name;
  std::vector<std::uint8_t> recording;
  bool trim;
  WavError error;
  std::string_view messageStart;  // of the refusal's key, when the run refuses
};

// A single clip holds kSampleBufferSize samples; trimming may bring a longer recording within it,
// and what it keeps is what the clip holds.
TEST(ReadForCodingTest, TrimmingBringsALongerRecordingWithinTheClip) {
  const std::size_t fits = kSampleBufferSize - 1000;
  const Case cases[] = {
      {"long silence before the sound, trimmed", Clip(10000, fits), true, WavError::None, ""},
      {"the same untrimmed", Clip(10000, fits), false, WavError::TooManySamples, ""},
      {"too long even trimmed", Clip(10000, kSampleBufferSize + 1), true, WavError::TooManySamples,
       "录音过长: 修剪之后"},
      {"a short clip, trimmed", Clip(500, 2000), true, WavError::None, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int calls = 0;
    const auto samples = Uninitialised<SampleBuffer>();
    const CodingFacts facts =
        ReadForCoding({.trim = c.trim}, FakeReader{c.recording, &calls}, "clip.wav", *samples);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(facts.read.error, c.error);
    EXPECT_TRUE(facts.read.message.key().starts_with(c.messageStart));
    if (c.error != WavError::None) {
      continue;
    }
    const std::size_t kept = c.recording.size() - facts.shaping.Trimmed();
    ASSERT_EQ(facts.read.sampleCount, kept);
    const auto first = c.recording.begin() + facts.shaping.leadingTrimmed;
    EXPECT_TRUE(std::equal(first, first + static_cast<std::ptrdiff_t>(kept), samples->begin()));
  }
}

}  // namespace
}  // namespace velbrin
