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

// A sampler chunk's first `size` bytes, declaring `loops` loops of 100:199.
std::vector<std::uint8_t> SamplerBody(std::uint32_t loops, std::size_t size) {
  std::vector<std::uint8_t> body(60);
  body[28] = static_cast<std::uint8_t>(loops);
  body[44] = 100;
  body[48] = 199;
  body.resize(size);
  return body;
}

// A whole sampler chunk, with the file cut within it.
std::vector<std::uint8_t> SamplerRunningPastTheFile() {
  std::vector<std::uint8_t> file =
      WavBuilder().Riff().Format().Data(kSamples).Sampler({{100, 199}}).Bytes();
  file.resize(file.size() - 1);
  return file;
}

TEST(ReadSampleLoop, TakesTheSamplerChunksFirstLoopWhereverItLies) {
  struct Case {
    const char* layout;
    std::vector<std::uint8_t> file;
    std::optional<SampleLoop> loop;
    bool warned = false;  // a sampler chunk there is gave no loop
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
      {"a sampler chunk running past the file", SamplerRunningPastTheFile(), std::nullopt, true},
      {"a sampler chunk too short for its loop",
       WavBuilder().Riff().Format().Data(kSamples).Chunk("smpl", SamplerBody(1, 40)).Bytes(),
       std::nullopt, true},
      {"a sampler chunk too short for its header",
       WavBuilder().Riff().Format().Data(kSamples).Chunk("smpl", SamplerBody(0, 20)).Bytes(),
       std::nullopt, true},
      {"a sampler chunk of no loop, without one",
       WavBuilder().Riff().Format().Data(kSamples).Chunk("smpl", SamplerBody(0, 36)).Bytes(),
       std::nullopt},
  };
  for (const Case& c : cases) {
    const SamplerChunkLoop read = ReadSampleLoop(c.file);
    EXPECT_EQ(read.loop, c.loop) << c.layout;
    EXPECT_EQ(read.problem.has_value(), c.warned) << c.layout;
  }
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
