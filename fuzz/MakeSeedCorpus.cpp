// Writes the fuzzers' seed corpus: every layout the reader's tests build, good and bad, as
// FOLDER/wav/NAME.wav, and the small ones again as FOLDER/conversion/NAME-RATIO.bin with the
// conversion target's leading settings byte. Usage: make_seed_corpus FOLDER
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "tests/support/WavBuilder.h"

namespace {

using velbrin::testing::WavBuilder;
using Bytes = std::vector<std::uint8_t>;

struct Seed {
  std::string name;
  Bytes bytes;
};

// A wobbly tone that moves by small and large steps, so that both codecs adapt up and down.
Bytes Tone(std::size_t count) {
  Bytes samples(count);
  for (std::size_t i = 0; i < count; ++i) {
    samples[i] = static_cast<std::uint8_t>(128 + (i * 29) % 97 - 48 + (i / 64 % 2) * 60);
  }
  return samples;
}

Bytes Cut(Bytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

// WAVE_FORMAT_EXTENSIBLE: the 16 common bytes, cbSize 22, valid bits, channel mask, sub-format.
Bytes ExtensibleFormat(std::uint8_t subFormat) {
  Bytes body = {0xfe, 0xff, 1,    0, 0x40, 0x1f, 0, 0,    0x40, 0x1f, 0,         0,   1, 0,
                8,    0,    22,   0, 8,    0,    4, 0,    0,    0,    subFormat, 0,   0, 0,
                0,    0,    0x10, 0, 0x80, 0,    0, 0xaa, 0,    0x38, 0x9b,      0x71};
  return body;
}

std::vector<Seed> Seeds() {
  using velbrin::testing::PlainWav;
  const Bytes tone = Tone(256);
  const Bytes four = {1, 2, 3, 4};
  const Bytes three = {5, 6, 7};
  const Bytes smallWav = PlainWav(tone);
  return {
      // Read: the layouts the reader walks to its data.
      {"plain", PlainWav(Tone(1000))},
      {"odd-count", PlainWav(Tone(1001))},
      {"three-samples", PlainWav(Tone(3))},
      {"empty-data", PlainWav({})},
      {"format-18-fact",
       WavBuilder().Riff().Format(1, 8000, 8, 18).Chunk("fact", four).Data(tone).Bytes()},
      {"fact-over-12", WavBuilder().Riff().Format().Chunk("fact", Tone(20)).Data(tone).Bytes()},
      {"list-before-data", WavBuilder().Riff().Format().Chunk("LIST", Tone(33)).Data(tone).Bytes()},
      {"list-after-data", WavBuilder().Riff().Format().Data(tone).Chunk("LIST", three).Bytes()},
      {"odd-chunks-padded",
       WavBuilder().Riff().Chunk("junk", three).Format().Chunk("odd ", Tone(1)).Data(tone).Bytes()},
      {"odd-data-unpadded", WavBuilder().Riff().Format().Chunk("data", Tone(255), false).Bytes()},
      {"format-40", WavBuilder().Riff().Format(1, 8000, 8, 40).Data(tone).Bytes()},
      {"format-odd-17", WavBuilder().Riff().Format(1, 8000, 8, 17).Data(tone).Bytes()},
      {"extensible-pcm", WavBuilder().Riff().Chunk("fmt ", ExtensibleFormat(1)).Data(tone).Bytes()},
      {"exactly-65536", PlainWav(Tone(65536))},
      {"rate-44100", WavBuilder().Riff().Format(1, 44100).Data(tone).Bytes()},
      {"truncated-data", WavBuilder().Riff().Format().ChunkWithSize("data", 100, Tone(60)).Bytes()},
      {"truncated-before-samples",
       WavBuilder().Riff().Format(1, 22050).ChunkWithSize("data", 10, {}).Bytes()},
      {"size-unknown",
       WavBuilder().Riff().Format().ChunkWithSize("data", 0xffffffff, Tone(50), false).Bytes()},
      // Refused: each for its own reason.
      {"empty-file", {}},
      {"eleven-bytes", Cut(smallWav, 11)},
      {"riff-header-only", WavBuilder().Riff().Bytes()},
      {"cut-in-format", Cut(smallWav, 30)},
      {"cut-in-data-header", Cut(smallWav, 40)},
      {"list-past-end", WavBuilder().Riff().Format().ChunkWithSize("LIST", 5000, four).Bytes()},
      {"form-type-wave", WavBuilder().Riff("RIFF", "wave").Format().Data(tone).Bytes()},
      {"form-type-avi", WavBuilder().Riff("RIFF", "AVI ").Bytes()},
      {"not-riff", WavBuilder().Riff("RIFX").Format().Data(tone).Bytes()},
      {"no-format", WavBuilder().Riff().Data(tone).Bytes()},
      {"data-before-format", WavBuilder().Riff().Data(tone).Format().Bytes()},
      {"no-data", WavBuilder().Riff().Format().Chunk("LIST", four).Bytes()},
      {"format-14", WavBuilder().Riff().ChunkWithSize("fmt ", 14, Tone(14)).Data(tone).Bytes()},
      {"sixteen-bit", WavBuilder().Riff().Format(1, 8000, 16).Data(tone).Bytes()},
      {"stereo", WavBuilder().Riff().Format(2).Data(tone).Bytes()},
      {"sixteen-bit-stereo-cd", WavBuilder().Riff().Format(2, 44100, 16).Data(tone).Bytes()},
      {"float-tag", WavBuilder().Riff().Format(1, 8000, 32, 16, 3).Data(tone).Bytes()},
      {"extensible-float",
       WavBuilder().Riff().Chunk("fmt ", ExtensibleFormat(3)).Data(tone).Bytes()},
      {"extensible-without-sub-format",
       WavBuilder().Riff().Format(1, 8000, 8, 18, 0xfffe).Data(tone).Bytes()},
      {"over-65536", PlainWav(Tone(65537))},
      {"size-unknown-over-65536",
       WavBuilder().Riff().Format().ChunkWithSize("data", 0xffffffff, Tone(65537), false).Bytes()},
      {"declared-over-65536",
       WavBuilder().Riff().Format().ChunkWithSize("data", 70000, tone).Bytes()},
  };
}

// The conversion corpus stays small: large inputs would only slow the writers down.
constexpr std::size_t kLargestConversionSeed = 4096;
// The settings byte: bit 0 the ratio, bit 1 the "bebug" box.
constexpr std::uint8_t kFourBitDebug = 0b10;
constexpr std::uint8_t kTwoBitPlain = 0b01;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_seed_corpus FOLDER\n");
    return 2;
  }
  const std::filesystem::path wavFolder = std::filesystem::path(argv[1]) / "wav";
  const std::filesystem::path runFolder = std::filesystem::path(argv[1]) / "conversion";
  for (const auto& folder : {wavFolder, runFolder}) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  for (const Seed& seed : Seeds()) {
    velbrin::testing::WriteFile(wavFolder / (seed.name + ".wav"), seed.bytes);
    if (seed.bytes.size() > kLargestConversionSeed) {
      continue;
    }
    for (std::uint8_t settings : {kFourBitDebug, kTwoBitPlain}) {
      Bytes input = {settings};
      input.insert(input.end(), seed.bytes.begin(), seed.bytes.end());
      std::string ratio = (settings & 1) != 0 ? "-8to2" : "-8to4";
      velbrin::testing::WriteFile(runFolder / (seed.name + ratio + ".bin"), input);
    }
  }
  return 0;
}
