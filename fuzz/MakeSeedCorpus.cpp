// Writes the fuzzers' seed corpus: every layout of the reader's tests, good and bad, as
// FOLDER/wav/NAME.wav, and the small ones again as FOLDER/conversion/NAME-RATIO.bin with the
// conversion target's leading settings byte. Usage: make_seed_corpus FOLDER
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "tests/wav/WavLayouts.h"

namespace {

using velbrin::testing::Bytes;

struct Seed {
  std::string name;
  Bytes bytes;
};

// The reader's test layouts, accepted and refused alike.
std::vector<Seed> Seeds() {
  std::vector<Seed> seeds;
  for (const auto& layout : velbrin::testing::ReadCases()) {
    seeds.push_back({layout.name, layout.file});
  }
  for (const auto& layout : velbrin::testing::RefusedCases()) {
    seeds.push_back({layout.name, layout.file});
  }
  return seeds;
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
