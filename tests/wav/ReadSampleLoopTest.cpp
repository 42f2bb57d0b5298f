#include "wav/ReadSampleLoop.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "codec/SampleBuffer.h"
#include "tests/support/WavBuilder.h"
#include "wav/ReadWavSamples.h"

namespace velbrin {
namespace {

using testing::WavBuilder;

const std::vector<std::uint8_t> kSamples(300, 0x80);

TEST(ReadSampleLoop, TakesTheSamplerChunksFirstLoopWhereverItLies) {
  struct Case {
    const char* layout;
    std::vector<std::uint8_t> file;
    std::optional<SampleLoop> loop;
  };
  const std::uint8_t odd[] = {1, 2, 3};
  const Case cases[] = {
      {"none", testing::PlainWav(kSamples), std::nullopt},
      {"not a WAV",
       WavBuilder().Riff("RIFF", "AVI ").Format().Data(kSamples).Sampler({{1, 2}}).Bytes(),
       std::nullopt},
      {"after the data", WavBuilder().Riff().Format().Data(kSamples).Sampler({{100, 199}}).Bytes(),
       SampleLoop{100, 200}},
      {"before the data, past an odd chunk",
       WavBuilder().Riff().Format().Chunk("LIST", odd).Sampler({{0, 0}}).Data(kSamples).Bytes(),
       SampleLoop{0, 1}},
      {"the first of two",
       WavBuilder().Riff().Format().Data(kSamples).Sampler({{5, 9}, {1, 2}}).Bytes(),
       SampleLoop{5, 10}},
      {"no loop", WavBuilder().Riff().Format().Data(kSamples).Sampler({}).Bytes(), std::nullopt},
      {"the last sample past every clip",
       WavBuilder().Riff().Format().Data(kSamples).Sampler({{1, 0xFFFFFFFF}}).Bytes(),
       SampleLoop{1, std::numeric_limits<std::uint32_t>::max()}},
      {"a chunk running past the file before it",
       WavBuilder().Riff().Format().ChunkWithSize("data", 1000, kSamples).Sampler({{1, 2}}).Bytes(),
       std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadSampleLoop(c.file), c.loop) << c.layout;
  }
}

TEST(ReadSampleLoop, ASamplerChunkCutShortOfItsLoopGivesNone) {
  std::vector<std::uint8_t> file =
      WavBuilder().Riff().Format().Data(kSamples).Sampler({{100, 199}}).Bytes();
  file.resize(file.size() - 1);
  EXPECT_EQ(ReadSampleLoop(file), std::nullopt);
}

TEST(ReadSampleLoop, TheReaderReportsTheLoopBesideTheSamples) {
  SampleBuffer samples{};
  const WavReadResult result = ParseWavSamples(
      WavBuilder().Riff().Format().Data(kSamples).Sampler({{10, 20}}).Bytes(), samples);
  ASSERT_TRUE(result.ok()) << result.message.Rendered();
  EXPECT_EQ(result.sampleCount, kSamples.size());
  EXPECT_EQ(result.loop, (SampleLoop{10, 21}));
}

}  // namespace
}  // namespace velbrin
