#include "import/OggHeaders.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "codec/SampleBuffer.h"
#include "import/ImportSamples.h"
#include "tests/support/TempDir.h"

namespace velbrin {
namespace {

using Bytes = std::vector<std::uint8_t>;

const std::filesystem::path kCorpus = VELBRIN_IMPORT_CORPUS;

Bytes Seed(const char* name) {
  const std::string text = testing::ReadFile(kCorpus / name);
  return Bytes(text.begin(), text.end());
}

struct Damage {
  const char* name;
  std::function<void(Bytes&)> apply;
  bool whole;  // what HasWholeOggHeaders answers
};

// Each damaged stream that passed the check would reach libsndfile, which leaks the Vorbis
// decoder's setup when the open then fails; the fuzzer found the setup-header row.
const Damage kDamages[] = {
    {"Undamaged", [](Bytes&) {}, true},
    {"CutInTheFirstPage", [](Bytes& b) { b.resize(40); }, false},
    {"CutAfterTheFirstPage", [](Bytes& b) { b.resize(58); }, false},
    {"VersionOne", [](Bytes& b) { b[4] = 1; }, false},
    {"NoBeginningOfStream", [](Bytes& b) { b[5] = 0; }, false},
    {"IdentificationOfAnotherCodec", [](Bytes& b) { b[29] = 'W'; }, false},
    {"ZeroChannels", [](Bytes& b) { b[39] = 0; }, false},
    {"SetupHeaderByte", [](Bytes& b) { b[1792] = 0x36; }, false},  // found by fuzz_importer
};

TEST(OggHeadersTest, AVorbisStreamPassesOnlyWithHeadersLibvorbisDecodes) {
  for (const Damage& damage : kDamages) {
    Bytes file = Seed("vorbis-mono-8000.ogg");
    damage.apply(file);
    EXPECT_EQ(HasWholeOggHeaders(file), damage.whole) << damage.name;
    SampleBuffer samples;
    const WavReadResult read = ImportSampleBytes(file, samples);
    EXPECT_EQ(read.ok(), damage.whole) << damage.name << ": " << read.message.Rendered();
    EXPECT_EQ(read.ok(), read.message.empty()) << damage.name;
  }
}

// The committed seeds are recordings the importer converts: a fuzz run starts from valid ground.
TEST(OggHeadersTest, EverySeedOfTheImportersCorpusConverts) {
  for (const auto& entry : std::filesystem::directory_iterator(kCorpus)) {
    const std::string text = testing::ReadFile(entry.path());
    const Bytes file(text.begin(), text.end());
    SampleBuffer samples;
    const WavReadResult read = ImportSampleBytes(file, samples);
    EXPECT_TRUE(read.ok()) << entry.path().filename() << ": " << read.message.Rendered();
    EXPECT_GT(read.sampleCount, 100U) << entry.path().filename();
    EXPECT_EQ(IsOggStream(file), entry.path().extension() == ".ogg");
  }
}

}  // namespace
}  // namespace velbrin
